#include "shared/path_routines.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_syntax.h"

namespace path {

namespace {

bool IsDotName(std::string_view name) { return name == "." || name == ".."; }

// An absolute path with its "." and ".." names resolved by the text alone,
// so the last name is the folder's own; ".." at the root stays there. A path
// without them is kept exactly, separators and all.
std::string WithoutDotNames(const std::string& absolute) {
  std::vector<std::string_view> names;
  bool hadDotName = false;
  std::size_t start = 1;
  while (start <= absolute.size()) {
    const std::size_t end = std::min(absolute.find(platform::kSeparator, start), absolute.size());
    const std::string_view name = std::string_view(absolute).substr(start, end - start);
    start = end + 1;
    if (!IsDotName(name)) {
      if (!name.empty()) names.push_back(name);
      continue;
    }
    hadDotName = true;
    if (name == ".." && !names.empty()) names.pop_back();
  }
  if (!hadDotName) return absolute;
  std::string resolved;
  for (const std::string_view name : names) {
    resolved += platform::kSeparator;
    resolved += name;
  }
  const bool keepsTrailingSeparator = absolute.back() == platform::kSeparator && !resolved.empty();
  if (resolved.empty() || keepsTrailingSeparator) resolved += platform::kSeparator;
  return resolved;
}

}  // namespace

std::string ExpandLongPath(const std::string& path) {
  if (platform::LookUpPath(path) != true) return path;
  std::string absolute;
  if (path.front() != platform::kSeparator) {
    const auto current = platform::CurrentDirectory();
    if (!current) return path;
    absolute = *current;
    if (!platform::IsRoot(absolute)) absolute += platform::kSeparator;
  }
  absolute += path;
  absolute = WithoutDotNames(absolute);
  return absolute.size() > platform::kPathLimit ? std::string() : absolute;
}

std::optional<std::string> AttributeDigits(int value) {
  // Values outside 16 bits fail in the caller's failure handling; a negative
  // one would never reach 0 or 1.
  if (value < 0 || value > 32767) return std::nullopt;
  std::string digits;
  int a = value;
  while (a != 0 && a != 1) {
    digits.insert(digits.begin(), a % 2 == 1 ? '1' : '0');
    a /= 2;
  }
  digits.insert(digits.begin(), '1');
  return digits;
}

bool IsFolderDigits(const std::string& digits) { return digits.size() >= 5 && digits[digits.size() - 5] == '1'; }

bool IsReadOnlyOrHiddenDigits(const std::string& digits) {
  const size_t from = digits.size() >= 2 ? digits.size() - 2 : 0;
  return digits.compare(from, std::string::npos, "00") != 0;
}

bool IsFolderAttributes(int attributes) {
  if (attributes < platform::attribute::kDirectory) return false;
  const auto digits = AttributeDigits(attributes);
  return digits && IsFolderDigits(*digits);
}

void SplitLastComponent(const std::string& text, std::string& parent, std::string& last) {
  const std::string_view trimmed = platform::WithoutTrailingSeparators(text);
  const std::string_view name = platform::LastComponent(trimmed);
  if (name.size() == trimmed.size()) return;  // no separator
  const size_t cut = trimmed.size() - name.size() - 1;
  parent.assign(trimmed.substr(0, cut));
  last.assign(trimmed.substr(cut));
}

bool IsSameOrBelow(const std::string& entry, const std::string& top) {
  if (!entry.starts_with(top)) return false;
  return entry.size() == top.size() || entry[top.size()] == platform::kSeparator;
}

}  // namespace path
