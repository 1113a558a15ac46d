#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace folders {

// On a file system that ignores case, entries whose paths are equal but for
// case name one folder: made side by side they would race for it. Keeps, for
// entries added in plan order, which earlier entry each must wait for so that
// such twins are made in plan order, as a run one at a time makes them.
class CaseTwins {
 public:
  // `expected`: about how many entries will be added.
  explicit CaseTwins(std::size_t expected = 0);

  // Adds the next entry (a relative path "/a/b"); gives the latest earlier
  // entry whose path equals, ignoring case, this entry's path or that of one
  // of its levels above.
  std::optional<std::size_t> Add(std::string_view entry);

 private:
  // FNV-1a over the upper-cased path.
  static constexpr std::uint64_t kHashStart = 14695981039346656037ull;
  static constexpr std::uint64_t kHashFactor = 1099511628211ull;
  static constexpr std::size_t kNone = SIZE_MAX;

  // The latest entry by the upper-cased path's hash, in a table of slots
  // found by probing one after the other: one block for every entry.
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t latest = kNone;
  };
  Slot& SlotOf(std::uint64_t hash);
  void Grow();

  std::size_t count_ = 0;
  std::size_t used_ = 0;
  std::vector<Slot> slots_;  // a power of two, at most half used
};

}  // namespace folders
