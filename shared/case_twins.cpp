#include "shared/case_twins.h"

#include "platform/path_syntax.h"
#include "shared/text_order.h"

namespace folders {

std::optional<std::size_t> CaseTwins::Add(std::string_view entry) {
  // Upper-casing leaves the separators where they are, so each level's path
  // is a beginning of the upper-cased whole.
  std::string upper = text_order::ToUpperCase(entry);
  std::optional<std::size_t> twin;
  const auto consider = [&](const std::string& key) {
    const auto found = latest_.find(key);
    if (found != latest_.end() && (!twin || found->second > *twin)) twin = found->second;
  };
  std::string key;
  key.reserve(upper.size());
  for (std::size_t at = upper.find(platform::kSeparator, 1); at != std::string::npos;
       at = upper.find(platform::kSeparator, at + 1)) {
    key.assign(upper, 0, at);
    consider(key);
  }
  consider(upper);
  latest_[std::move(upper)] = count_++;
  return twin;
}

}  // namespace folders
