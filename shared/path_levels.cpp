#include "path_levels.h"

#include "file_system.h"
#include "path_routines.h"
#include "path_syntax.h"
#include "spaces.h"

namespace {

constexpr const char* kMalformedPath = "パス名が不正です。";

}  // namespace

PathLevelsResult CreatePathLevels(std::string& path, platform::UserDialogs& dialogs, NameRule rule) {
  const std::string asPassed = path;
  if (path.ends_with(platform::kSeparator)) path.pop_back();
  if (path.ends_with(platform::kSeparator)) {
    dialogs.ShowMessage(asPassed + std::string(platform::kLineBreak) + kMalformedPath);
    return PathLevelsResult::Refused;
  }

  std::string parent;
  std::string last;
  SplitLastComponent(path, parent, last);

  // An empty parent is the root: found, never climbed above.
  if (!parent.empty()) {
    const auto found = platform::LookUpPath(parent);
    if (!found) return PathLevelsResult::LookupFailed;
    if (!*found) {
      std::string upper = parent;
      const PathLevelsResult made = CreatePathLevels(upper, dialogs, rule);
      if (made != PathLevelsResult::Attempted) return made;
    }
  }

  const std::string trimmedLast = spaces::Trimmed(last);
  const bool parentOnlySpaces = !parent.empty() && spaces::IsBlank(parent);
  if (trimmedLast.empty() || trimmedLast == platform::kSeparatorText || parentOnlySpaces) {
    dialogs.ShowMessage(kMalformedPath);
    return PathLevelsResult::Refused;
  }

  if (!ValidateFolderName(spaces::Trimmed(last.substr(1)), dialogs, rule)) return PathLevelsResult::Refused;

  platform::CreateFolder(parent + last);
  return PathLevelsResult::Attempted;
}
