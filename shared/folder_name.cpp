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

bool ValidateFolderName(const std::string& name, platform::UserDialogs& dialogs, NameRule rule) {
  // Matched byte for byte: full-width look-alikes are ordinary characters.
  const std::string_view forbidden =
      rule == NameRule::Standard ? std::string_view("\\/:;*?<>|\"") : std::string_view("/:;*?<>|\"");
  const bool refused = name.find_first_of(forbidden) != std::string::npos || name.starts_with('.');
  if (refused) dialogs.ShowMessage(FolderNameMessage());
  return !refused;
}

}  // namespace folder_name
