#pragma once

#include <functional>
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
  struct Request {
    // One labelled box each, in this order; there may be none.
    std::vector<std::string> words;
    // The first names as they will be made with these answers, one per word.
    std::function<std::vector<std::string>(const std::vector<std::string>& answers)> preview;
    // OK: true lets the prompt close; a refusal has shown its message through `dialogs`.
    std::function<bool(const std::vector<std::string>& answers, UserDialogs& dialogs)> accept;
  };

  virtual ~WordPrompt() = default;
  // The accepted answers, one per word; nothing after キャンセル.
  virtual std::optional<std::vector<std::string>> AskWords(const Request& request) = 0;
};

}  // namespace platform
