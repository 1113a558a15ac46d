#include "shared/names/folder_name.h"

#include <algorithm>
#include <string_view>

#include "shared/names/name_fields.h"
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
      return rule != NameRule::WithoutBackslash;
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
  if (rule == NameRule::Planned) {
    if (name.size() >= 2 && name.back() == '?') name.remove_suffix(1);
    rule = NameRule::Standard;
  }
  // One pass over the bytes: a plan file checks every name of a million entries.
  const auto accepted = [rule](std::string_view text) {
    return !text.starts_with('.') &&
           std::none_of(text.begin(), text.end(), [rule](char c) { return IsForbidden(c, rule); });
  };
  if (accepted(name)) return true;
  // A field's own "=", ":" and "|" are no part of the name: it is checked as
  // it is made, 連番 with its first number.
  if (rule != NameRule::Standard || name.find('{') == std::string_view::npos) return false;
  return accepted(name_fields::AsChecked(name));
}

bool ValidateFolderName(const std::string& name, platform::UserDialogs& dialogs, NameRule rule) {
  const bool accepted = IsAcceptedName(name, rule);
  if (!accepted) dialogs.ShowMessage(FolderNameMessage());
  return accepted;
}

}  // namespace folder_name
