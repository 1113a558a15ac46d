#include "shared/making/case_twins.h"

#include "platform/path_syntax.h"
#include "shared/names/text_order.h"

namespace folders {

std::optional<std::size_t> CaseTwins::Add(std::string_view entry) {
  // Upper-casing leaves the separators where they are, so each level's path
  // is a beginning of the upper-cased whole; its hash is the running hash
  // there. Two paths of one hash are taken as twins: at worst an entry waits
  // for one it need not wait for.
  const auto sameHash = [](std::size_t) { return true; };
  const std::string upper = text_order::ToUpperCase(entry);
  std::optional<std::size_t> twin;
  const auto consider = [&](std::uint64_t key) {
    const auto found = latest_.Find(key, sameHash);
    if (found && (!twin || *found > *twin)) twin = found;
  };
  std::uint64_t hash = kHashStart;
  for (std::size_t at = 0; at < upper.size(); ++at) {
    if (at > 0 && upper[at] == platform::kSeparator) consider(hash);
    hash = (hash ^ static_cast<unsigned char>(upper[at])) * kHashFactor;
  }
  consider(hash);
  latest_.Note(hash, count_++, sameHash);
  return twin;
}

}  // namespace folders
