#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace folders {

// On a file system that ignores case, entries whose paths are equal but for
// case name one folder: made side by side they would race for it. Keeps, for
// entries added in plan order, which earlier entry each must wait for so that
// such twins are made in plan order, as a run one at a time makes them.
class CaseTwins {
 public:
  // Adds the next entry (a relative path "/a/b"); gives the latest earlier
  // entry whose path equals, ignoring case, this entry's path or that of one
  // of its levels above.
  std::optional<std::size_t> Add(std::string_view entry);

 private:
  std::size_t count_ = 0;
  std::unordered_map<std::string, std::size_t> latest_;  // by upper-cased path
};

}  // namespace folders
