#include "EXE/commands/plan_text_reading.h"

#include "EXE/plan/branchwick_messages.h"
#include "platform/user_dialogs.h"
#include "shared/names/text_order.h"

namespace commands {

bool IsTextFileName(std::string_view path) {
  // In upper case because the path's ending is folded to upper case first: "a.txt" and "a.Txt"
  // both match, while ".txt" alone is too short.
  constexpr std::string_view kTextSuffix = ".TXT";
  return path.size() > kTextSuffix.size() &&
         text_order::ToUpperCase(path.substr(path.size() - kTextSuffix.size())) == kTextSuffix;
}

std::string RefusedLineMessage(std::size_t line, plan_file::Refusal refusal) {
  return std::to_string(line) + branchwick_message::kLineNumber + std::string(platform::kLineBreak) +
         plan_file::RefusalText(refusal);
}

std::string RefusedNameMessage(const plan_text::RefusedName& refused) {
  return std::to_string(refused.line) + branchwick_message::kLineNumber + std::string(platform::kLineBreak) +
         plan_text::RefusalText(refused);
}

}  // namespace commands
