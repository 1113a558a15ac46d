#pragma once

#include <string>
#include <string_view>

#include "platform/user_dialogs.h"

namespace folder_name {

// Which characters a folder name may not hold.
enum class NameRule {
  Standard,          // a planned name: the ten forbidden characters, backslash
                     // included, outside its fields; each field as it is made
  WithoutBackslash,  // Setup's check: each name is one component already
  Made,              // a name as the system is handed it: no field read
  Planned,           // a name of a plan's entry: Standard, but for one "?" at
                     // its end after a name, the mark of an optional part
};

// Accepts or refuses a text as the name of one folder; a refused name is
// reported once through the dialogs before false comes back.
bool ValidateFolderName(const std::string& name, platform::UserDialogs& dialogs, NameRule rule = NameRule::Standard);

// The same decision without the report, for a caller that reports it in
// its own words.
bool IsAcceptedName(std::string_view name, NameRule rule = NameRule::Standard);

// The text of that report.
std::string FolderNameMessage();

}  // namespace folder_name
