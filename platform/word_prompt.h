#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_dialogs.h"

namespace platform {

// 「名前の入力」: asks the user for the words that planned names leave open,
// with a preview of the names they make. The logic decides what is shown and
// whether an OK may close; the prompt only shows and hands answers back.
class WordPrompt {
 public:
  // What OK came to: accepted, or refused (its message shown through the
  // dialogs), naming the word whose box the user goes back to when the
  // refusal is about one answer. A plain true or false says yes or no alone.
  struct Verdict {
    Verdict(bool accepted) : accepted(accepted) {}
    static Verdict RefusedAt(std::optional<std::size_t> word) {
      Verdict verdict(false);
      verdict.word = word;
      return verdict;
    }
    bool accepted;
    std::optional<std::size_t> word;
  };

  // What a word's box starts with and offers: a text box holding `initial`,
  // or, with choices, a list of them that takes a typed answer only when
  // `typedAllowed`.
  struct Offer {
    std::string initial;
    std::vector<std::string> choices = {};
    bool typedAllowed = true;
    bool operator==(const Offer&) const = default;
  };

  // The plan's entries as a tree with check boxes, for the parts to be made
  // to be chosen.
  struct Parts {
    static constexpr std::size_t kTop = static_cast<std::size_t>(-1);
    // Per entry, in plan order: the entry it lies in (an earlier one, or kTop),
    // whether it has a check box, and whether that starts ticked.
    std::vector<std::size_t> parent;
    std::vector<bool> checkable;
    std::vector<bool> ticked;
  };

  struct Request {
    // One labelled box each, in this order; there may be none.
    std::vector<std::string> words;
    // The first names as they will be made with these answers, one per word.
    std::function<std::vector<std::string>(const std::vector<std::string>& answers)> preview;
    // OK: accepted lets the prompt close.
    std::function<Verdict(const std::vector<std::string>& answers, UserDialogs& dialogs)> accept;
    // Where the folders go: Branchwick's destination, or every target of
    // Create, each made with the same answers. Empty when the caller does
    // not say.
    std::vector<std::string> folders = {};
    // The preview's names as they will be made where the folders go (a name
    // taken there numbered " (1)"). It may wait on a share, so the prompt
    // calls it off the window thread; it holds copies of what it needs.
    // Unset: the names are made as the preview shows them.
    std::function<std::vector<std::string>(std::vector<std::string> names)> madeNames = {};
    // One per word; a word without one has an empty text box.
    std::vector<Offer> offers = {};
    // The tree in place of the preview's names, when set: every entry, its
    // last name as made with the answers, and the ticks handed to `chosen`
    // when OK is pressed, before `accept` is asked.
    std::shared_ptr<const Parts> parts = {};
    std::function<std::string(std::size_t entry, const std::vector<std::string>& answers)> partName = {};
    std::function<void(const std::vector<bool>& ticked)> chosen = {};
  };

  virtual ~WordPrompt() = default;
  // The accepted answers, one per word; nothing after キャンセル.
  virtual std::optional<std::vector<std::string>> AskWords(const Request& request) = 0;
};

}  // namespace platform
