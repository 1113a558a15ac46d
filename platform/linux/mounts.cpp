#include "platform/mounts.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {
namespace {

// A mount point as /proc/self/mountinfo writes it: space, tab, newline and
// backslash as three octal digits after a backslash.
std::string Unescaped(const std::string& field) {
  std::string text;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] == '\\' && at + 3 < field.size()) {
      const std::string digits = field.substr(at + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        text.push_back(static_cast<char>(std::strtol(digits.c_str(), nullptr, 8)));
        at += 3;
        continue;
      }
    }
    text.push_back(field[at]);
  }
  return text;
}

}  // namespace

std::optional<bool> MountsBelow(const std::string& folder) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  std::string prefix = real.get();
  if (prefix.back() != '/') prefix.push_back('/');
  std::ifstream mounts("/proc/self/mountinfo");
  if (!mounts) return std::nullopt;
  std::string line;
  while (std::getline(mounts, line)) {
    // Mount id, parent id, device, root within its file system, mount point, ...
    std::istringstream fields(line);
    std::string field;
    for (int i = 0; i < 5 && fields >> field; ++i) {
    }
    if (!fields) return std::nullopt;
    const std::string point = Unescaped(field);
    if (point.size() > prefix.size() && point.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return mounts.eof() ? std::optional(false) : std::nullopt;
}

}  // namespace platform
