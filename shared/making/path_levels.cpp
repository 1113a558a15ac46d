#include "shared/making/path_levels.h"

#include <optional>

#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "shared/making/path_routines.h"
#include "shared/names/spaces.h"
#include "shared/shared_messages.h"

namespace path_levels {

namespace {

// Makes the missing levels of `path` top down, each in its parent held open:
// the existing top as named (a link there is followed), every level made
// here without following links. `made` receives the last level, held, for
// the level below it.
PathLevelsResult MakeLevels(std::string& path, platform::UserDialogs& dialogs, folder_name::NameRule rule,
                            std::optional<platform::HeldFolder>& made) {
  const std::string asPassed = path;
  if (path.ends_with(platform::kSeparator)) path.pop_back();
  if (path.ends_with(platform::kSeparator)) {
    dialogs.ShowMessage(asPassed + std::string(platform::kLineBreak) + shared_message::kMalformedPath);
    return PathLevelsResult::Refused;
  }

  std::string parent;
  std::string last;
  path::SplitLastComponent(path, parent, last);

  // An empty parent is the root: found, never climbed above.
  std::optional<platform::HeldFolder> above;
  if (!parent.empty()) {
    const auto found = platform::LookUpPath(parent);
    if (!found) return PathLevelsResult::LookupFailed;
    if (!*found) {
      std::string upper = parent;
      const PathLevelsResult result = MakeLevels(upper, dialogs, rule, above);
      if (result != PathLevelsResult::Attempted) return result;
    }
  }

  const std::string trimmedLast = spaces::Trimmed(last);
  const bool parentOnlySpaces = !parent.empty() && spaces::IsBlank(parent);
  if (trimmedLast.empty() || trimmedLast == platform::kSeparatorText || parentOnlySpaces) {
    dialogs.ShowMessage(shared_message::kMalformedPath);
    return PathLevelsResult::Refused;
  }

  // A level is made as it is written: no field is read in it.
  const folder_name::NameRule asMade = rule == folder_name::NameRule::Standard ? folder_name::NameRule::Made : rule;
  if (!folder_name::ValidateFolderName(spaces::Trimmed(last.substr(1)), dialogs, asMade))
    return PathLevelsResult::Refused;

  if (!above) above = platform::HeldFolder::Named(parent.empty() ? std::string(platform::kSeparatorText) : parent);
  const std::string name = last.substr(1);
  above->MakeBelow(name);
  made = above->Below(name);
  return PathLevelsResult::Attempted;
}

}  // namespace

PathLevelsResult CreatePathLevels(std::string& path, platform::UserDialogs& dialogs, folder_name::NameRule rule) {
  std::optional<platform::HeldFolder> made;
  return MakeLevels(path, dialogs, rule, made);
}

}  // namespace path_levels
