#include "shared/folder_name.h"

#include <string_view>

#include "shared/shared_messages.h"

namespace folder_name {

std::string FolderNameMessage() {
  std::string message = shared_message::kForbiddenCharacters;
  message += platform::kLineBreak;
  message += "\\ / : . ; * ?";
  message += " \"";
  message += " < > |";
  return message;
}

bool IsAcceptedName(std::string_view name, NameRule rule) {
  // Matched byte for byte: full-width look-alikes are ordinary characters.
  const std::string_view forbidden =
      rule == NameRule::Standard ? std::string_view("\\/:;*?<>|\"") : std::string_view("/:;*?<>|\"");
  return name.find_first_of(forbidden) == std::string_view::npos && !name.starts_with('.');
}

bool ValidateFolderName(const std::string& name, platform::UserDialogs& dialogs, NameRule rule) {
  const bool accepted = IsAcceptedName(name, rule);
  if (!accepted) dialogs.ShowMessage(FolderNameMessage());
  return accepted;
}

}  // namespace folder_name
