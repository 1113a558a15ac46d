#include "tests/support/install_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shared/install/install_lists.h"

InstallTree::InstallTree()
    : home(tree / "home"),
      data(tree / "data"),
      config(tree / "config"),
      sendTo(tree / "sendto"),
      source(tree / "source") {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) != nullptr) oldDirectory_ = buffer;
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"HOME", home},
                                    {"XDG_DATA_HOME", data},
                                    {"XDG_CONFIG_HOME", config},
                                    {"BRANCHWICK_SENDTO_DIR", sendTo},
                                    {"PATH", std::string(std::getenv("PATH") ? std::getenv("PATH") : "")}}) {
    const char* old = std::getenv(name);
    // An unset variable is kept as nullopt, so the destructor unsets it again instead of leaving
    // it empty.
    oldVariables_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name, value.c_str(), 1);
  }
  tree.MakeFolders({"home", "data", "source"});
  for (const std::string& entry : install_lists::InstallFiles())
    MakeFile(source + entry, Content(entry), FixtureMode(entry));
  ChangeDirectory(source);
}

InstallTree::~InstallTree() {
  // This body runs before the member tree is destroyed, so the process has left the folder by the
  // time it is removed.
  if (!oldDirectory_.empty()) (void)::chdir(oldDirectory_.c_str());
  for (const auto& [name, value] : oldVariables_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

std::string InstallTree::Content(const std::string& entry) { return "fixture " + entry + "\n"; }

mode_t InstallTree::FixtureMode(const std::string& entry) {
  // Each file its own mode, so a copy that drops the bits shows.
  if (entry == "/ReadMe.txt") return 0644;
  if (entry == "/Create") return 0711;
  if (entry == "/Setup") return 0750;
  if (entry == "/Uninstall") return 0700;
  if (entry == "/Vb5stkit.so") return 0555;
  return 0755;
}

// Unlinking first lets a file without write permission, such as a 0555 fixture, be replaced, and
// keeps a link at the path from being written through.
void InstallTree::MakeFile(const std::string& path, const std::string& content, mode_t mode) const {
  ::unlink(path.c_str());
  std::ofstream(path, std::ios::binary) << content;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

std::optional<std::string> LinkTarget(const std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (length < 0) return std::nullopt;
  // readlink adds no terminating null, so the returned length must bound the string.
  return std::string(buffer, static_cast<size_t>(length));
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

void ChangeDirectory(const std::string& path) { ASSERT_EQ(::chdir(path.c_str()), 0) << path; }
