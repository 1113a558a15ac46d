#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace folders {

// The latest entry noted for each key, found by the key's hash in one block
// of slots probed one after the other: no allocation per entry. The caller
// tells, for an entry in a slot of the same hash, whether its key is the one
// asked for.
class LatestByHash {
 public:
  explicit LatestByHash(std::size_t expected) : slots_(std::bit_ceil(std::max<std::size_t>(2 * expected, 16))) {}

  template <typename SameKey>
  std::optional<std::size_t> Find(std::uint64_t hash, const SameKey& sameKey) const {
    const Slot& slot = SlotOf(slots_, hash, sameKey);
    if (slot.entry == kNone) return std::nullopt;
    return slot.entry;
  }

  template <typename SameKey>
  void Note(std::uint64_t hash, std::size_t entry, const SameKey& sameKey) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot& slot = SlotOf(slots_, hash, sameKey);
    if (slot.entry == kNone) ++used_;
    slot = {hash, entry};
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t entry = kNone;
  };

  // The slot of the key, or the free one where it would go.
  template <typename Slots, typename SameKey>
  static auto& SlotOf(Slots& slots, std::uint64_t hash, const SameKey& sameKey) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;; at = (at + 1) & mask) {
      auto& slot = slots[at];
      if (slot.entry == kNone || (slot.hash == hash && sameKey(slot.entry))) return slot;
    }
  }

  // Each key has one slot, so the slots move over without comparing keys.
  void Grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.entry != kNone) SlotOf(slots_, slot.hash, [](std::size_t) { return false; }) = slot;
    }
  }

  std::size_t used_ = 0;
  std::vector<Slot> slots_;  // a power of two, at most half used
};

}  // namespace folders
