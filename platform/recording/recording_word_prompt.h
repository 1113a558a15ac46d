#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/word_prompt.h"

namespace platform {

// Stand-in for 「名前の入力」 in tests: plays the user from a script and
// records what each opening showed.
class RecordingWordPrompt : public WordPrompt {
 public:
  // What one opening showed: its words, where the folders go, what each box started with, and the
  // preview before each press, its names as they will be made; after each refused press, the word whose box
  // took the focus back (nothing when the refusal named none).
  struct Opening {
    std::vector<std::string> words;
    std::vector<std::string> folders;
    std::vector<std::vector<std::string>> previews;
    std::vector<std::optional<std::size_t>> refusedAt;
    std::vector<WordPrompt::Offer> offers = {};
    // The tree of the parts, when shown, and its names with the last press's answers.
    std::optional<WordPrompt::Parts> parts = {};
    std::vector<std::string> partNames = {};
  };

  // The refusals of OK go to these dialogs.
  explicit RecordingWordPrompt(UserDialogs& dialogs) : dialogs_(dialogs) {}

  std::optional<std::vector<std::string>> AskWords(const Request& request) override;

  // The presses, used in order: answers typed then OK, or nothing for
  // キャンセル. An opening takes presses until an OK is accepted or one is
  // キャンセル; running out of them is a test error.
  std::deque<std::optional<std::vector<std::string>>> presses;
  std::vector<Opening> openings;
  // The entries whose check box the user turns over before each OK, when the parts are shown.
  std::vector<std::size_t> turnedOver;

 private:
  UserDialogs& dialogs_;
};

}  // namespace platform
