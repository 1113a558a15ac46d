#include "path_routines.h"

#include "file_system.h"
#include "path_syntax.h"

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

bool IsFolderDigits(const std::string& digits) {
  return digits.size() >= 5 && digits[digits.size() - 5] == '1';
}

bool IsReadOnlyOrHiddenDigits(const std::string& digits) {
  const size_t from = digits.size() >= 2 ? digits.size() - 2 : 0;
  return digits.compare(from, std::string::npos, "00") != 0;
}

void SplitLastComponent(const std::string& text, std::string& parent, std::string& last) {
  const std::string_view trimmed = platform::WithoutTrailingSeparators(text);
  const size_t cut = trimmed.rfind(platform::kSeparator);
  if (cut == std::string_view::npos) return;
  parent.assign(trimmed.substr(0, cut));
  last.assign(trimmed.substr(cut));
}
