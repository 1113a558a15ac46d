#pragma once

#include <string>
#include <string_view>

// Texts the user typed are judged with leading and trailing spaces removed.
namespace spaces {

// The text without leading and trailing characters out of `blanks`.
inline std::string Trimmed(std::string_view text, std::string_view blanks = " ") {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// Empty once its spaces are removed.
inline bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace spaces
