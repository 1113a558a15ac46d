/*
 * Works out the user's folders from the environment, with the password database behind HOME, and
 * searches PATH for programs. Each call reads the environment afresh, so a changed variable takes
 * effect at once. Of these functions only MakeDefaultInstallParent creates folders; the others
 * just return paths or nothing.
 */
#include "platform/shortcuts/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_syntax.h"

namespace platform {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to the empty string counts as unset, so the fallbacks apply.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// A relative XDG folder is invalid by the XDG rules and is ignored.
std::optional<std::string> XdgFolder(const char* name, std::string_view fallback) {
  if (auto chosen = Variable(name); chosen && chosen->starts_with(kSeparator)) return chosen;
  const auto home = HomeFolder();
  if (!home) return std::nullopt;
  return JoinPath(*home, fallback);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::string_view trimmed = WithoutTrailingSeparators(path);
  const auto cut = trimmed.rfind(kSeparator);
  // "/a/b/" gives "/a", "/b" gives "/" and a bare "b" gives ".".
  if (cut == std::string_view::npos) return ".";
  if (cut == 0) return std::string(kSeparatorText);
  return std::string(trimmed.substr(0, cut));
}

std::optional<std::string> HomeFolder() {
  if (auto home = Variable("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return std::nullopt;
  }
  // pw_dir points into buffer, so the text is copied before buffer goes.
  return std::string(found->pw_dir);
}

std::optional<std::string> DefaultInstallParent() {
  const auto home = HomeFolder();
  if (!home) return std::nullopt;
  return JoinPath(*home, ".local/lib/");
}

bool MakeDefaultInstallParent() {
  const auto home = HomeFolder();
  if (!home) return false;
  std::string level(WithoutTrailingSeparators(*home));
  for (const char* name : {".local", "lib"}) {
    level = JoinPath(level, name);
    // The result is not looked at, since a level may already exist; the lookup after the loop
    // decides.
    CreateFolder(level);
  }
  return LookUpPath(level) == true;
}

std::optional<std::string> DataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::optional<std::string> ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::optional<std::string> SendToFolder() {
  // Unlike the XDG variables, this one is taken as it stands, even when relative.
  if (auto chosen = Variable("BRANCHWICK_SENDTO_DIR")) return chosen;
  const auto data = DataHome();
  if (!data) return std::nullopt;
  return JoinPath(*data, "nautilus/scripts");
}

std::optional<std::string> FindProgram(std::string_view name) {
  const auto path = Variable("PATH");
  if (!path) return std::nullopt;
  std::string_view rest = *path;
  while (!rest.empty()) {
    const auto end = rest.find(':');
    const std::string folder(rest.substr(0, end));
    // Moving on before the checks lets continue skip an entry: in "/usr/bin::bin:/bin" the empty
    // one and "bin" are passed over.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Only absolute entries: a relative one would be read from wherever Setup runs.
    if (!folder.starts_with(kSeparator)) continue;
    const std::string program = JoinPath(folder, name);
    struct stat info {};
    // Folders can pass the X_OK test too, so the file must also be regular; stat follows links, so
    // a link to a program counts.
    if (::stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(program.c_str(), X_OK) == 0) {
      return program;
    }
  }
  return std::nullopt;
}

bool ProgramOnPath(std::string_view name) { return FindProgram(name).has_value(); }

}  // namespace platform
