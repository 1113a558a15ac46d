/*
 * Decides by a path's ending alone, without opening the file, and builds the messages for lines
 * the name rule refused.
 */
#include "EXE/commands/plan_text_reading.h"

#include "EXE/plan/branchwick_messages.h"
#include "platform/user_dialogs.h"
#include "shared/folder_name.h"
#include "shared/text_order.h"

namespace commands {

bool IsTextFileName(std::string_view path) {
  // In upper case because the path's ending is folded to upper case first: "a.txt" and "a.Txt"
  // both match, while ".txt" alone is too short.
  constexpr std::string_view kTextSuffix = ".TXT";
  return path.size() > kTextSuffix.size() &&
         text_order::ToUpperCase(path.substr(path.size() - kTextSuffix.size())) == kTextSuffix;
}

std::string RefusedLineMessage(std::size_t line) {
  return std::to_string(line) + branchwick_message::kLineNumber + std::string(platform::kLineBreak) +
         folder_name::FolderNameMessage();
}

std::string RefusedNameMessage(const plan_text::RefusedName& refused) {
  return std::to_string(refused.line) + branchwick_message::kLineNumber + std::string(platform::kLineBreak) +
         refused.name + std::string(platform::kLineBreak) + folder_name::FolderNameMessage();
}

}  // namespace commands
