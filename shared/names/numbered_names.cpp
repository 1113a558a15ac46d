#include "shared/names/numbered_names.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/file_system.h"
#include "platform/path_syntax.h"

namespace numbered_names {
namespace {

// The top name as it will be made: itself when free or when the target
// cannot tell.
std::string MadeTop(const std::string& target, const std::string& top) {
  if (platform::LookUpPath(platform::JoinPath(target, top)) != true) return top;
  for (int number = 1; number <= kMaxNumber; ++number) {
    std::string numbered = Numbered(top, number);
    const std::optional<bool> taken = platform::LookUpPath(platform::JoinPath(target, numbered));
    if (!taken) return top;
    if (!*taken) return numbered;
  }
  return top;
}

}  // namespace

std::string Numbered(const std::string& name, int number) { return name + " (" + std::to_string(number) + ")"; }

std::vector<std::string> NumberedUnder(const std::string& target, std::vector<std::string> entries) {
  std::map<std::string, std::string, std::less<>> made;
  for (std::string& entry : entries) {
    // Entries begin with the separator; the top name runs to the next one.
    const std::size_t end = std::min(entry.find(platform::kSeparator, 1), entry.size());
    if (entry.empty() || end <= 1) continue;
    const std::string top = entry.substr(1, end - 1);
    auto found = made.find(top);
    if (found == made.end()) found = made.emplace(top, MadeTop(target, top)).first;
    entry.replace(1, end - 1, found->second);
  }
  return entries;
}

}  // namespace numbered_names
