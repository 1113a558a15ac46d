#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace folders {

// The levels of a path relative to a held folder ("/a/b"), each reached
// below the one above it without following links, so that nothing is ever
// made outside that folder: a level swapped for a link is refused like any
// other entry.

// The level names of a relative path; empty levels read as none.
std::vector<std::string> LevelNames(const std::string& relative);

// The folder reached from `from` through names[first, last), never through a link.
platform::HeldFolder HoldThrough(const platform::HeldFolder& from, const std::vector<std::string>& names,
                                 std::size_t first, std::size_t last);

// Whether `held` is still the folder `from` reaches through names[first, last),
// never through a link: a level renamed away or swapped meanwhile is not, and
// nothing more may be made in it. first < last.
bool StillReached(const platform::HeldFolder& from, const std::vector<std::string>& names, std::size_t first,
                  std::size_t last, const platform::HeldFolder& held);

}  // namespace folders
