#include "path_levels.h"

#include "file_system.h"
#include "path_routines.h"
#include "path_syntax.h"

namespace {

constexpr const char* kMalformedPath = "パス名が不正です。";

std::string TrimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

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

  const std::string trimmedLast = TrimSpaces(last);
  const bool parentOnlySpaces = !parent.empty() && TrimSpaces(parent).empty();
  if (trimmedLast.empty() || trimmedLast == platform::kSeparatorText || parentOnlySpaces) {
    dialogs.ShowMessage(kMalformedPath);
    return PathLevelsResult::Refused;
  }

  if (!ValidateFolderName(TrimSpaces(last.substr(1)), dialogs, rule)) return PathLevelsResult::Refused;

  platform::CreateFolder(parent + last);
  return PathLevelsResult::Attempted;
}
