#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_dialogs.h"

namespace platform {

// Stand-in for the dialogs in tests: records every box and focus move in
// order and answers questions and folder pickers from a script.
class RecordingDialogs : public UserDialogs {
 public:
  enum class Kind { Message, Question, Focus, Picker };
  struct Event {
    Kind kind;
    std::string caption;
    std::string text;  // the message, the question, the control or the picker's title
    bool operator==(const Event&) const = default;
  };

  explicit RecordingDialogs(std::string caption) : caption_(std::move(caption)) {}

  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  std::optional<std::string> PickFolder(const std::string& title, const std::string& startFolder) override;

  // Scripted answers, used in order; running out of them is a test error.
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> pickedFolders;

  std::vector<Event> events;
  // The start folder each picker was opened at.
  std::vector<std::string> pickerStarts;

  // The texts of the message boxes alone, in order.
  std::vector<std::string> Messages() const;
  std::vector<std::string> FocusMoves() const;
  void Clear();

 private:
  std::vector<std::string> TextsOf(Kind kind) const;
  std::string caption_;
};

}  // namespace platform
