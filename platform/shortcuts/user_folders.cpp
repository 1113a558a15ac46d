#include "user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "file_system.h"
#include "path_syntax.h"

namespace platform {
namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string joined(const std::string& folder, std::string_view relative) {
  std::string path(WithoutTrailingSeparators(folder));
  if (!path.ends_with(kSeparator)) path += kSeparator;
  path += relative;
  return path;
}

}  // namespace

std::optional<std::string> HomeFolder() {
  if (auto home = variable("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

std::optional<std::string> DefaultInstallParent() {
  const auto home = HomeFolder();
  if (!home) return std::nullopt;
  return joined(*home, ".local/lib/");
}

bool MakeDefaultInstallParent() {
  const auto home = HomeFolder();
  if (!home) return false;
  std::string level(WithoutTrailingSeparators(*home));
  for (const char* name : {".local", "lib"}) {
    level = joined(level, name);
    CreateFolder(level);
  }
  return LookUpPath(level) == true;
}

std::optional<std::string> SendToFolder() {
  if (auto chosen = variable("BRANCHWICK_SENDTO_DIR")) return chosen;
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  auto data = variable("XDG_DATA_HOME");
  if (!data || !data->starts_with(kSeparator)) {
    const auto home = HomeFolder();
    if (!home) return std::nullopt;
    data = joined(*home, ".local/share");
  }
  return joined(*data, "nautilus/scripts");
}

}  // namespace platform
