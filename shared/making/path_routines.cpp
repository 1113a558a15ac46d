#include "shared/making/path_routines.h"

#include <algorithm>
#include <string_view>

#include "platform/file_system.h"
#include "platform/path_syntax.h"

namespace path {

namespace {

// An absolute path as the system reads it, so that its last name is the
// folder's own: doubled separators and "." names drop out, and ".." leaves the
// folder that the path before it really is (with x/link -> y/z, x/link/.. is
// y); any other link stays as named. A trailing separator stays. Nothing when
// the folder before a ".." cannot be resolved.
std::optional<std::string> AsTheSystemReadsIt(const std::string& absolute) {
  std::string resolved;  // without a trailing separator: empty for the root
  std::size_t start = 0;
  while (start < absolute.size()) {
    const std::size_t end = std::min(absolute.find(platform::kSeparator, start), absolute.size());
    const std::string_view name = std::string_view(absolute).substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name != "..") {
      resolved += platform::kSeparator;
      resolved += name;
      continue;
    }
    if (resolved.empty()) continue;  // ".." at the root stays there
    auto real = platform::RealPath(resolved);
    if (!real) return std::nullopt;
    resolved = std::move(*real);
    resolved.resize(resolved.rfind(platform::kSeparator));
  }
  if (resolved.empty() || absolute.back() == platform::kSeparator) resolved += platform::kSeparator;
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
  const auto resolved = AsTheSystemReadsIt(absolute);
  if (!resolved) return path;
  return resolved->size() > platform::kPathLimit ? std::string() : *resolved;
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
