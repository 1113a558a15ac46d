#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "shared/making/latest_by_hash.h"

namespace folders {

// On a file system that ignores case, entries whose paths are equal but for
// case name one folder: made side by side they would race for it. Keeps, for
// entries added in plan order, which earlier entry each must wait for so that
// such twins are made in plan order, as a run one at a time makes them.
class CaseTwins {
 public:
  // `expected`: about how many entries will be added.
  explicit CaseTwins(std::size_t expected = 0) : latest_(expected) {}

  // Adds the next entry (a relative path "/a/b"); gives the latest earlier
  // entry whose path equals, ignoring case, this entry's path or that of one
  // of its levels above.
  std::optional<std::size_t> Add(std::string_view entry);

 private:
  // FNV-1a over the upper-cased path.
  static constexpr std::uint64_t kHashStart = 14695981039346656037ull;
  static constexpr std::uint64_t kHashFactor = 1099511628211ull;
  std::size_t count_ = 0;
  LatestByHash latest_;  // by the upper-cased path's hash
};

}  // namespace folders
