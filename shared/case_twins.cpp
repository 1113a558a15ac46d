#include "shared/case_twins.h"

#include <algorithm>
#include <bit>

#include "platform/path_syntax.h"
#include "shared/text_order.h"

namespace folders {

CaseTwins::CaseTwins(std::size_t expected) : slots_(std::bit_ceil(std::max<std::size_t>(2 * expected, 16))) {}

CaseTwins::Slot& CaseTwins::SlotOf(std::uint64_t hash) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.latest == kNone || slot.hash == hash) return slot;
  }
}

void CaseTwins::Grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.latest != kNone) SlotOf(slot.hash) = slot;
  }
}

std::optional<std::size_t> CaseTwins::Add(std::string_view entry) {
  // Upper-casing leaves the separators where they are, so each level's path
  // is a beginning of the upper-cased whole; its hash is the running hash
  // there. Two paths of one hash are taken as twins: at worst an entry waits
  // for one it need not wait for.
  const std::string upper = text_order::ToUpperCase(entry);
  std::optional<std::size_t> twin;
  const auto consider = [&](std::uint64_t key) {
    const Slot& found = SlotOf(key);
    if (found.latest != kNone && (!twin || found.latest > *twin)) twin = found.latest;
  };
  std::uint64_t hash = kHashStart;
  for (std::size_t at = 0; at < upper.size(); ++at) {
    if (at > 0 && upper[at] == platform::kSeparator) consider(hash);
    hash = (hash ^ static_cast<unsigned char>(upper[at])) * kHashFactor;
  }
  consider(hash);
  if (2 * (used_ + 1) > slots_.size()) Grow();
  Slot& slot = SlotOf(hash);
  if (slot.latest == kNone) ++used_;
  slot = {hash, count_++};
  return twin;
}

}  // namespace folders
