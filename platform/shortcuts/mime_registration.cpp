#include "platform/shortcuts/mime_registration.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/path_syntax.h"
#include "platform/shortcuts/menu_entries.h"
#include "platform/shortcuts/regular_files.h"
#include "platform/shortcuts/user_folders.h"

extern char** environ;

namespace platform {
extern const char* const kPlanIconSvg;
namespace {

struct Listing {
  std::set<std::string> folders;
  std::set<std::string> files;
};

// What the database holds, links not followed.
Listing ListDatabase(const std::string& folder) {
  Listing listing;
  std::error_code error;
  // A folder that does not exist sets error at once and gives an empty listing, so after a first
  // update everything counts as new. A link to a folder goes among the files.
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    (it->is_directory(error) && !it->is_symlink(error) ? listing.folders : listing.files).insert(it->path().string());
  }
  return listing;
}

// In sorted order, so a folder comes before what is in it.
std::vector<std::string> Added(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::vector<std::string> added;
  for (const std::string& path : after) {
    // A file the tool only rewrote is in both sets and is left out: before {a}, after {a, a/b}
    // gives {a/b}.
    if (!before.contains(path)) added.push_back(path);
  }
  return added;
}

// The program's own output is not ours to show: it goes nowhere.
bool RunQuietly(const std::string& program, const std::string& argument) {
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  for (const int fd : {0, 1, 2}) {
    ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = 0;
  // posix_spawn does not search PATH, so program must be the full path that FindProgram gave.
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so only EINTR is tried again.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // The exit status means something only after a normal exit; a child killed by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Brings the database in folder up to date with program, when it is on PATH.
std::optional<DatabaseUpdate> UpdateDatabase(std::string_view name, const std::optional<std::string>& folder) {
  const auto program = FindProgram(name);
  // An empty update means success with nothing made. This comes before the folder check, so an
  // unknown folder is a failure only when the program is there.
  if (!program) return DatabaseUpdate{};
  if (!folder) return std::nullopt;
  const Listing before = ListDatabase(*folder);
  if (!RunQuietly(*program, *folder)) return std::nullopt;
  const Listing after = ListDatabase(*folder);
  return DatabaseUpdate{Added(before.folders, after.folders), Added(before.files, after.files)};
}

}  // namespace

std::optional<std::string> MimeFolder() {
  const auto data = DataHome();
  if (!data) return std::nullopt;
  return JoinPath(*data, "mime");
}

std::optional<std::string> MimePackagesFolder() {
  const auto mime = MimeFolder();
  if (!mime) return std::nullopt;
  return JoinPath(*mime, "packages");
}

std::optional<std::string> MimePackagePath() {
  const auto packages = MimePackagesFolder();
  if (!packages) return std::nullopt;
  return JoinPath(*packages, "branchwick.xml");
}

std::string MimePackage() {
  // A plan is plain text, so editors are offered for it too.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" +
         std::string(kPlanMimeType) +
         "\">\n"
         "    <comment>Branchwick plan</comment>\n"
         "    <comment xml:lang=\"ja\">Branchwick プラン</comment>\n"
         "    <sub-class-of type=\"text/plain\"/>\n"
         // Where a theme has no icon of ours, a text document, not an unknown binary.
         "    <generic-icon name=\"text-x-generic\"/>\n"
         "    <glob pattern=\"*.bwplan\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::optional<std::string> PlanIconPath() {
  const auto data = DataHome();
  if (!data) return std::nullopt;
  std::string name(kPlanMimeType);
  std::replace(name.begin(), name.end(), '/', '-');
  return JoinPath(*data, "icons/hicolor/scalable/mimetypes/" + name + ".svg");
}

std::string_view PlanIcon() { return kPlanIconSvg; }

std::optional<DatabaseUpdate> UpdateMimeDatabase() { return UpdateDatabase("update-mime-database", MimeFolder()); }

std::optional<std::string> EntryCachePath() {
  const auto entry = ApplicationEntryPath();
  if (!entry) return std::nullopt;
  return JoinPath(FolderOf(*entry), "mimeinfo.cache");
}

std::optional<DatabaseUpdate> UpdateEntryCache() {
  const auto entry = ApplicationEntryPath();
  return UpdateDatabase("update-desktop-database",
                        entry ? std::optional<std::string>(FolderOf(*entry)) : std::optional<std::string>());
}

bool EntryCacheIsEmpty() {
  const auto cache = EntryCachePath();
  if (!cache) return true;
  const auto text = ReadRegularFile(*cache);
  std::error_code error;
  // Text is also missing when a link or a folder stands at the path; that counts as not empty.
  if (!text) return !std::filesystem::exists(std::filesystem::symlink_status(*cache, error));
  // Only its group line and blank lines.
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    // With "[MIME Cache]" and then "text/plain=a.desktop;", the second line ends the search with
    // false.
    if (!line.empty() && line != "[MIME Cache]") return false;
  }
  return true;
}

bool NoMimePackages() {
  const auto packages = MimePackagesFolder();
  if (!packages) return true;
  std::error_code error;
  // is_empty gives false on an error, so a missing folder is told by its error code; a folder that
  // may not be read counts as holding packages.
  const bool empty = std::filesystem::is_empty(*packages, error);
  return empty || error == std::errc::no_such_file_or_directory;
}

}  // namespace platform
