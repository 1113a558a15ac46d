// Vb5stkit.so: the suite's own shortcut library. A shortcut for the Send To
// folder becomes an entry in the menu of every file manager of this user,
// each in its own convention; any other folder gets a symbolic link. A
// shortcut with a setting for its program's environment is a script where
// the others are links.
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/path_syntax.h"
#include "platform/shortcuts/install_record.h"
#include "platform/shortcuts/install_spelling.h"
#include "platform/shortcuts/launch_script.h"
#include "platform/shortcuts/menu_entries.h"
#include "platform/shortcuts/mime_registration.h"
#include "platform/shortcuts/regular_files.h"
#include "platform/shortcuts/user_folders.h"

namespace vb5stkit {
namespace {

using platform::RecordKind;

bool IsRealFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The missing levels of folder, made from the top down; those it made, so
// Uninstall can take them back once they are empty again.
std::vector<std::string> MakeMissingLevels(const std::string& folder) {
  std::vector<std::string> missing;
  struct stat info {};
  for (std::string level(platform::WithoutTrailingSeparators(folder));
       !platform::IsRoot(level) && level != "." && ::lstat(level.c_str(), &info) != 0 && errno == ENOENT;
       level = platform::FolderOf(level)) {
    missing.push_back(level);
  }
  std::vector<std::string> made;
  for (auto level = missing.rbegin(); level != missing.rend() && ::mkdir(level->c_str(), 0777) == 0; ++level) {
    made.push_back(*level);
  }
  return made;
}

// The folder itself must be a folder, not a link to somewhere else: what we
// put there would land in a place of the user's.
bool IsReadyFolder(const std::string& folder) {
  return IsRealFolder(std::string(platform::WithoutTrailingSeparators(folder)));
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find(platform::kSeparator) == std::string_view::npos &&
         name.find('\n') == std::string_view::npos;
}

// A link stays valid only with an absolute target, wherever it is started from.
std::optional<std::string> AbsoluteTarget(const std::string& target) {
  if (target.starts_with(platform::kSeparator)) return target;
  std::error_code error;
  const auto current = std::filesystem::current_path(error);
  if (error) return std::nullopt;
  return (current / target).string();
}

// What stands at path may be replaced: an earlier entry of ours.
using Replaceable = std::function<bool(const std::string& path)>;

// The pending object is made under a hidden name beside path and then put
// in place: over an earlier one of ours, else only where nothing stands, so
// the menu never shows a half-made entry and nothing of the user's goes.
bool PutInPlace(const std::string& pending, const std::string& path, const Replaceable& replaceable) {
  struct stat info {};
  bool placed = false;
  if (::lstat(path.c_str(), &info) != 0) {
    // link() refuses a name that turned up meanwhile.
    placed = ::link(pending.c_str(), path.c_str()) == 0;
  } else if (replaceable(path)) {
    placed = ::rename(pending.c_str(), path.c_str()) == 0;
  }
  ::unlink(pending.c_str());
  return placed;
}

std::string PendingName(const std::string& path) {
  const std::string folder = platform::FolderOf(path);
  return platform::JoinPath(folder,
                            "." + std::string(platform::LastComponent(path)) + ".new-" + std::to_string(::getpid()));
}

bool PlaceLink(const std::string& folder, const std::string& linkName, const std::string& target, std::string& made) {
  if (!IsReadyFolder(folder)) return false;
  made = platform::JoinPath(folder, linkName + std::string(platform::kShortcutSuffix));
  const std::string pending = PendingName(made);
  ::unlink(pending.c_str());
  if (::symlink(target.c_str(), pending.c_str()) != 0) return false;
  // An earlier link of ours points at a program of the same name.
  return PutInPlace(pending, made, [&](const std::string& path) {
    char buffer[4096];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    return length > 0 && platform::LastComponent(std::string_view(buffer, static_cast<size_t>(length))) ==
                             platform::LastComponent(target);
  });
}

bool PlaceFile(const std::string& path, std::string_view text, mode_t mode, const Replaceable& replaceable) {
  if (!IsReadyFolder(platform::FolderOf(path))) return false;
  const std::string pending = PendingName(path);
  ::unlink(pending.c_str());
  return platform::WriteNewFile(pending, text, mode) && PutInPlace(pending, path, replaceable);
}

bool PlaceScript(const std::string& folder, const std::string& linkName, const std::string& target,
                 const std::string& setting, std::string& made) {
  if (!IsReadyFolder(folder)) return false;
  made = platform::JoinPath(folder, linkName + std::string(platform::kShortcutSuffix));
  // An earlier script of ours starts a program of the same name with the same setting.
  return PlaceFile(made, platform::LaunchScriptText(target, setting), 0755, [&](const std::string& path) {
    const auto script = platform::ReadLaunchScript(path);
    return script && script->setting == setting &&
           platform::LastComponent(script->target) == platform::LastComponent(target);
  });
}

// In a folder of links: a link, or with a setting the script that carries it.
bool PlaceShortcut(const std::string& folder, const std::string& linkName, const std::string& target,
                   const std::string& setting, std::string& made) {
  return setting.empty() ? PlaceLink(folder, linkName, target, made)
                         : PlaceScript(folder, linkName, target, setting, made);
}

// One Send To shortcut, in every menu this user has; each piece is noted in
// the record of the install it belongs to.
class SendToShortcut {
 public:
  SendToShortcut(std::string linkName, std::string target, std::string setting)
      : linkName_(std::move(linkName)),
        target_(std::move(target)),
        setting_(std::move(setting)),
        installFolder_(platform::FolderOf(target_)) {}

  bool Make() {
    const auto gnome = platform::SendToFolder();
    if (!gnome || !Link(*gnome)) return false;
    for (const platform::FileManagerMenu& menu : platform::InstalledFileManagers()) {
      if (!InMenu(menu)) return false;
    }
    // The application menu has the main program's plain entry only.
    return platform::LastComponent(target_) != platform::kMainProgramName || !setting_.empty() || ApplicationEntry();
  }

 private:
  bool Noted(bool made, RecordKind kind, const std::string& path) const {
    return made && platform::NoteInRecord(installFolder_, kind, path);
  }

  bool Ready(const std::string& folder) const {
    for (const std::string& level : MakeMissingLevels(folder)) {
      if (!Noted(true, RecordKind::Folder, level)) return false;
    }
    return IsReadyFolder(folder);
  }

  bool Link(const std::string& folder) const {
    std::string made;
    return Ready(folder) && Noted(PlaceShortcut(folder, linkName_, target_, setting_, made),
                                  setting_.empty() ? RecordKind::Link : RecordKind::Script, made);
  }

  bool File(const std::string& path, const std::string& text, mode_t mode, const Replaceable& replaceable,
            RecordKind kind) const {
    return Ready(platform::FolderOf(path)) && Noted(PlaceFile(path, text, mode, replaceable), kind, path);
  }

  bool Entry(const std::string& path, const std::string& text, mode_t mode) const {
    return File(path, text, mode, platform::IsOurMenuEntry, RecordKind::Entry);
  }

  // Ours alike, whichever install wrote it.
  bool SharedFile(const std::optional<std::string>& path, const std::string& text, RecordKind kind) const {
    return path && File(
                       *path, text, 0644,
                       [&](const std::string& existing) { return platform::ReadRegularFile(existing) == text; }, kind);
  }

  // The program as the desktop entries start it: the target itself, or where
  // an entry cannot name that, a link of ours at a plain path.
  const std::optional<std::string>& ExecTarget() {
    if (execTarget_) return execTarget_;
    if (platform::IsPlainForExec(target_)) return execTarget_ = target_;
    const auto folder = platform::LauncherFolder(installFolder_);
    std::string made;
    if (folder && platform::IsPlainForExec(*folder) && Ready(*folder) &&
        Noted(PlaceLink(*folder, std::string(platform::LastComponent(target_)), target_, made), RecordKind::Launcher,
              made)) {
      execTarget_ = made;
    }
    return execTarget_;
  }

  bool InMenu(const platform::FileManagerMenu& menu) {
    const std::string file = platform::JoinPath(menu.folder, platform::MenuEntryName(target_, setting_) + ".desktop");
    if (menu.convention == platform::MenuConvention::ScriptsFolder) return Link(menu.folder);
    const auto exec = ExecTarget();
    if (!exec) return false;
    switch (menu.convention) {
      case platform::MenuConvention::ServiceMenu:
        // Dolphin starts only service menus that are executable.
        return Entry(file, platform::ServiceMenuText(linkName_, *exec, setting_), 0755);
      case platform::MenuConvention::SendToEntry:
        return Entry(file, platform::SendToEntryText(linkName_, *exec, setting_), 0644);
      case platform::MenuConvention::ScriptsFolder:
        break;
    }
    return false;
  }

  bool ApplicationEntry() {
    const auto path = platform::ApplicationEntryPath();
    const auto exec = ExecTarget();
    if (!path || !exec) return false;
    return SharedFile(platform::MenuIconPath(), std::string(platform::MenuIcon()), RecordKind::Icon) &&
           SharedFile(platform::PlanIconPath(), std::string(platform::PlanIcon()), RecordKind::Icon) &&
           SharedFile(platform::MimePackagePath(), platform::MimePackage(), RecordKind::MimePackage) &&
           Updated(platform::UpdateMimeDatabase(), RecordKind::MimeDatabase) &&
           Entry(*path, platform::ApplicationEntryText(*exec), 0644) &&
           Updated(platform::UpdateEntryCache(), RecordKind::EntryCache);
  }

  // What a database's update made anew is noted, for Uninstall to take back.
  bool Updated(const std::optional<platform::DatabaseUpdate>& update, RecordKind madeFile) const {
    if (!update) return false;
    for (const std::string& folder : update->madeFolders) {
      if (!Noted(true, RecordKind::Folder, folder)) return false;
    }
    for (const std::string& file : update->madeFiles) {
      if (!Noted(true, madeFile, file)) return false;
    }
    return true;
  }

  std::string linkName_;
  std::string target_;
  std::string setting_;  // for the program's environment; empty for none
  std::string installFolder_;
  std::optional<std::string> execTarget_;
};

// Both entry points: a shortcut without a setting, or with one.
int MakeShortcut(const char* folder, const char* linkName, const char* target, const std::string& setting) {
  if (folder == nullptr || linkName == nullptr || target == nullptr) return 0;
  if (*target == '\0' || !IsPlainName(linkName)) return 0;
  const auto pointsAt = AbsoluteTarget(target);
  if (!pointsAt || pointsAt->find_first_of("\n\r") != std::string::npos) return 0;
  if (platform::LastComponent(folder) == platform::kSendToFolderName)
    return SendToShortcut(linkName, *pointsAt, setting).Make() ? 1 : 0;
  if (!IsRealFolder(std::string(platform::WithoutTrailingSeparators(folder)))) return 0;
  std::string made;
  return PlaceShortcut(folder, linkName, *pointsAt, setting, made) ? 1 : 0;
}

}  // namespace
}  // namespace vb5stkit

// Returns 1 when the shortcut stands, 0 when it could not be made. A
// shortcut carries no arguments, so a non-empty argument string cannot be
// honoured. "SendTo" as the folder's last part names the Send To menus; any
// other folder must exist already and gets the link alone.
// The exported name the library is known by.
extern "C" __attribute__((visibility("default"))) int fCreateShellLink(  // NOLINT(readability-identifier-naming)
    const char* folder, const char* linkName, const char* target, const char* arguments) {
  if (arguments == nullptr || *arguments != '\0') return 0;
  try {
    return vb5stkit::MakeShortcut(folder, linkName, target, "");
  } catch (...) {
    // Nothing may unwind into the caller.
    return 0;
  }
}

// The same with a setting for the program's environment in place of the
// argument string: one NAME=VALUE that needs no quoting. Desktop entries
// start the program through env, scripts folders get a script that exports
// the setting and execs the program with the file manager's arguments.
extern "C" __attribute__((visibility("default"))) int
fCreateShellLinkWithEnvironment(  // NOLINT(readability-identifier-naming)
    const char* folder, const char* linkName, const char* target, const char* setting) {
  if (setting == nullptr || !platform::IsPlainSetting(setting)) return 0;
  try {
    return vb5stkit::MakeShortcut(folder, linkName, target, setting);
  } catch (...) {
    return 0;
  }
}
