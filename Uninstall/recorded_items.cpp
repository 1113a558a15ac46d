#include "Uninstall/recorded_items.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/launch_script.h"
#include "platform/shortcuts/menu_entries.h"
#include "platform/shortcuts/mime_registration.h"
#include "platform/shortcuts/user_folders.h"
#include "shared/install/install_lists.h"

namespace recorded_items {
namespace {

using platform::RecordKind;
using platform::RecordLine;

bool InOneOf(const std::string& path, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(),
                     [&](const std::string& folder) { return platform::SameFolder(platform::FolderOf(path), folder); });
}

bool AtPlace(const std::string& path, const std::optional<std::string>& expected) {
  return expected && platform::SamePlace(path, *expected);
}

// A Send To link of ours: in a menu's scripts folder, under a link name,
// pointing at that name's program in this install.
bool IsOwnLink(const std::string& path, const std::string& installFolder) {
  if (!InOneOf(path, platform::LinkFolders())) return false;
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts()) {
    if (platform::LastComponent(path) == shortcut.linkName &&
        platform::LinksTo(path, installFolder + shortcut.programEntry)) {
      return true;
    }
  }
  return false;
}

// The template window's script: in a menu's scripts folder, under its link
// name, word for word as Setup writes it for that program in this install.
bool IsOwnScript(const std::string& path, const std::string& installFolder) {
  const install_lists::SettingShortcut shortcut = install_lists::TemplateWindowShortcut();
  if (!InOneOf(path, platform::LinkFolders()) || platform::LastComponent(path) != shortcut.linkName) return false;
  const auto script = platform::ReadLaunchScript(path);
  return script && script->setting == shortcut.setting &&
         platform::SamePlace(script->target, installFolder + shortcut.programEntry);
}

bool IsOwnLauncher(const std::string& path, const std::string& installFolder) {
  const auto folder = platform::LauncherFolder(installFolder);
  if (!folder) return false;
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts()) {
    if (platform::SamePlace(path, *folder + shortcut.programEntry) &&
        platform::LinksTo(path, installFolder + shortcut.programEntry)) {
      return true;
    }
  }
  return false;
}

// A desktop entry of this install, under the name Setup gives it in a folder
// of Send To entries, or the application entry.
bool IsOwnEntry(const std::string& path, const std::string& installFolder) {
  if (!platform::IsOwnMenuEntry(path, installFolder)) return false;
  if (AtPlace(path, platform::ApplicationEntryPath())) return true;
  std::vector<std::string> names;
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts())
    names.push_back(platform::MenuEntryName(shortcut.programEntry) + ".desktop");
  const install_lists::SettingShortcut templateWindow = install_lists::TemplateWindowShortcut();
  names.push_back(platform::MenuEntryName(templateWindow.programEntry, templateWindow.setting) + ".desktop");
  for (const std::string& name : names) {
    for (const std::string& folder : platform::EntryFolders()) {
      if (platform::SamePlace(path, platform::JoinPath(folder, name))) return true;
    }
  }
  return false;
}

bool IsUnusedSharedFile(const std::string& path, const std::optional<std::string>& place, const std::string& text) {
  return AtPlace(path, place) && platform::IsUnusedByApplicationEntry(path, text);
}

// A file of the MIME database: in its folder or one of its type folders.
bool IsDatabaseFile(const std::string& path) {
  const auto mime = platform::MimeFolder();
  if (!mime) return false;
  const std::string folder = platform::FolderOf(path);
  return platform::SameFolder(folder, *mime) || platform::SameFolder(platform::FolderOf(folder), *mime);
}

// The folders Setup puts items in.
std::vector<std::string> ItemFolders(const std::string& installFolder) {
  std::vector<std::string> folders = platform::LinkFolders();
  for (const std::string& folder : platform::EntryFolders()) folders.push_back(folder);
  for (const auto& folder : {platform::ApplicationEntryPath(), platform::MenuIconPath(), platform::PlanIconPath()}) {
    if (folder) folders.push_back(platform::FolderOf(*folder));
  }
  for (const auto& folder : {platform::MimePackagesFolder(), platform::LauncherFolder(installFolder)}) {
    if (folder) folders.push_back(*folder);
  }
  return folders;
}

// A level of a folder that Setup puts items in, or a type folder of the
// MIME database; never the home folder or the root.
bool IsSetupFolder(const std::string& path, const std::string& installFolder) {
  const std::string level(platform::WithoutTrailingSeparators(path));
  if (platform::IsRoot(level) || level == platform::HomeFolder()) return false;
  for (const std::string& each : ItemFolders(installFolder)) {
    const std::string_view folder = platform::WithoutTrailingSeparators(each);
    if (folder == level || folder.starts_with(level + platform::kSeparator)) return true;
  }
  const auto mime = platform::MimeFolder();
  return mime && platform::FolderOf(level) == platform::WithoutTrailingSeparators(*mime);
}

bool Remove(bool ours, const std::string& path) { return !ours || platform::DeleteFile(path); }

bool RemoveOwnItems(const std::vector<RecordLine>& lines, const std::string& installFolder) {
  for (const RecordLine& line : lines) {
    bool removed = true;
    switch (line.kind) {
      case RecordKind::Link:
        removed = Remove(IsOwnLink(line.path, installFolder), line.path);
        break;
      case RecordKind::Launcher:
        removed = Remove(IsOwnLauncher(line.path, installFolder), line.path);
        break;
      case RecordKind::Script:
        removed = Remove(IsOwnScript(line.path, installFolder), line.path);
        break;
      case RecordKind::Entry:
        removed = Remove(IsOwnEntry(line.path, installFolder), line.path);
        break;
      default:
        break;
    }
    if (!removed) return false;
  }
  return true;
}

// One of our icons, the application's or the plan type's, unused.
bool IsUnusedIcon(const std::string& path) {
  return IsUnusedSharedFile(path, platform::MenuIconPath(), std::string(platform::MenuIcon())) ||
         IsUnusedSharedFile(path, platform::PlanIconPath(), std::string(platform::PlanIcon()));
}

// The icons and the MIME package may serve a later install's entry too.
bool RemoveSharedFiles(const std::vector<RecordLine>& lines, bool& packageRemoved) {
  for (const RecordLine& line : lines) {
    if (line.kind == RecordKind::Icon && !Remove(IsUnusedIcon(line.path), line.path)) return false;
    if (line.kind == RecordKind::MimePackage &&
        IsUnusedSharedFile(line.path, platform::MimePackagePath(), platform::MimePackage())) {
      if (!platform::DeleteFile(line.path)) return false;
      packageRemoved = true;
    }
  }
  return true;
}

// What the update made for our package alone goes once no package is left.
bool RemoveMimeDatabase(const std::vector<RecordLine>& lines) {
  if (!platform::UpdateMimeDatabase()) return false;
  if (!platform::NoMimePackages()) return true;
  for (const RecordLine& line : lines) {
    if (line.kind == RecordKind::MimeDatabase &&
        !Remove(IsDatabaseFile(line.path) && platform::IsPlainFile(line.path), line.path)) {
      return false;
    }
  }
  return true;
}

// The entries' cache must not go on naming an entry that is gone; the cache
// Setup made goes once it names no type at all, so nothing the user's own
// entries need is lost. A cache that is not there is not made.
bool RefreshEntryCache(const std::vector<RecordLine>& lines) {
  const auto cache = platform::EntryCachePath();
  std::error_code error;
  if (!cache || !std::filesystem::is_regular_file(std::filesystem::symlink_status(*cache, error))) return true;
  if (!platform::UpdateEntryCache()) return false;
  if (!platform::EntryCacheIsEmpty()) return true;
  for (const RecordLine& line : lines) {
    if (line.kind == RecordKind::EntryCache &&
        !Remove(AtPlace(line.path, cache) && platform::IsPlainFile(line.path), line.path)) {
      return false;
    }
  }
  return true;
}

// A plain rmdir: it takes only an empty folder, so anything the user put
// there since keeps it. A folder that stays is no failure.
void RemoveEmptyFolders(const std::vector<RecordLine>& lines, const std::string& installFolder) {
  std::vector<std::string> folders;
  for (const RecordLine& line : lines) {
    if (line.kind == RecordKind::Folder && IsSetupFolder(line.path, installFolder)) folders.push_back(line.path);
  }
  const auto depth = [](const std::string& path) { return std::count(path.begin(), path.end(), '/'); };
  std::stable_sort(folders.begin(), folders.end(),
                   [&](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
  for (const std::string& folder : folders) ::rmdir(folder.c_str());
}

}  // namespace

bool RemoveRecordedShortcuts(const std::vector<RecordLine>& lines, const std::string& installFolder) {
  bool packageRemoved = false;
  if (!RemoveOwnItems(lines, installFolder) || !RemoveSharedFiles(lines, packageRemoved)) return false;
  if (packageRemoved && !RemoveMimeDatabase(lines)) return false;
  if (!RefreshEntryCache(lines)) return false;
  RemoveEmptyFolders(lines, installFolder);
  return true;
}

}  // namespace recorded_items
