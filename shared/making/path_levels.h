#pragma once

#include <string>

#include "platform/user_dialogs.h"
#include "shared/names/folder_name.h"

namespace path_levels {

enum class PathLevelsResult {
  Attempted,     // every missing level was checked and its creation tried
  Refused,       // a malformed path or a refused name, already reported
  LookupFailed,  // the system could not look a level up: the caller reports it
};

// Makes every missing level of an absolute folder path, top down, checking
// each name before it is made. One trailing separator is removed from the
// caller's text. The system's answer to the creation itself is not examined.
PathLevelsResult CreatePathLevels(std::string& path, platform::UserDialogs& dialogs,
                                  folder_name::NameRule rule = folder_name::NameRule::Standard);

}  // namespace path_levels
