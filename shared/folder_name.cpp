#include "shared/folder_name.h"

#include <algorithm>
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

namespace {

// Matched byte for byte: full-width look-alikes are ordinary characters.
bool IsForbidden(char c, NameRule rule) {
  switch (c) {
    case '\\':
      return rule == NameRule::Standard;
    case '/':
    case ':':
    case ';':
    case '*':
    case '?':
    case '<':
    case '>':
    case '|':
    case '"':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsAcceptedName(std::string_view name, NameRule rule) {
  // One pass over the bytes: a plan file checks every name of a million entries.
  return !name.starts_with('.') &&
         std::none_of(name.begin(), name.end(), [rule](char c) { return IsForbidden(c, rule); });
}

bool ValidateFolderName(const std::string& name, platform::UserDialogs& dialogs, NameRule rule) {
  const bool accepted = IsAcceptedName(name, rule);
  if (!accepted) dialogs.ShowMessage(FolderNameMessage());
  return accepted;
}

}  // namespace folder_name
