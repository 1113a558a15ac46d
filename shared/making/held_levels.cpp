#include "shared/making/held_levels.h"

#include <optional>

#include "platform/path_syntax.h"

namespace folders {

std::vector<std::string> LevelNames(const std::string& relative) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from <= relative.size()) {
    std::size_t to = relative.find(platform::kSeparator, from);
    if (to == std::string::npos) to = relative.size();
    if (to > from) names.push_back(relative.substr(from, to - from));
    from = to + 1;
  }
  return names;
}

platform::HeldFolder HoldThrough(const platform::HeldFolder& from, const std::vector<std::string>& names,
                                 std::size_t first, std::size_t last) {
  platform::HeldFolder held = from.Below(names[first]);
  for (std::size_t level = first + 1; level < last; ++level) held = held.Below(names[level]);
  return held;
}

bool StillReached(const platform::HeldFolder& from, const std::vector<std::string>& names, std::size_t first,
                  std::size_t last, const platform::HeldFolder& held) {
  const std::optional<platform::FolderIdentity> identity = held.Identity();
  return identity && HoldThrough(from, names, first, last).Identity() == identity;
}

}  // namespace folders
