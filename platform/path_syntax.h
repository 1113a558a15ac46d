#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How paths are spelled on this platform. The logic never writes a separator
// or a root test of its own, so another platform can set these back.
namespace platform {

inline constexpr char kSeparator = '/';
inline constexpr std::string_view kSeparatorText = "/";

// Longest path the system accepts, in bytes.
inline constexpr std::size_t kPathLimit = 4095;

// The root is the top of every absolute path: always found, never created,
// never checked as a name.
inline bool IsRoot(std::string_view path) { return path == kSeparatorText; }

// Drops trailing separators before a path is split; the root keeps its one.
inline std::string_view WithoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && path.back() == kSeparator) path.remove_suffix(1);
  return path;
}

// The last part of a path, trailing separators aside: the whole text when it
// has no separator, empty for the root.
inline std::string_view LastComponent(std::string_view path) {
  path = WithoutTrailingSeparators(path);
  const auto cut = path.rfind(kSeparator);
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// folder, one separator, relative.
inline std::string JoinPath(std::string_view folder, std::string_view relative) {
  std::string path(WithoutTrailingSeparators(folder));
  if (!path.ends_with(kSeparator)) path += kSeparator;
  path += relative;
  return path;
}

}  // namespace platform
