#include "Uninstall/uninstall_run.h"

#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/install_record.h"
#include "platform/shortcuts/install_spelling.h"
#include "platform/shortcuts/menu_entries.h"
#include "platform/shortcuts/user_folders.h"
#include "shared/install_lists.h"

namespace uninstall {
namespace {

using Record = std::optional<std::vector<platform::RecordLine>>;

// A file that is simply absent is no failure.
bool RemoveIfPresent(const std::string& path) {
  if (!platform::IsPlainFile(path)) return true;
  return platform::DeleteFile(path);
}

// A link goes only while it still points into this install: one of a later
// install elsewhere, or a file of the user's of that name, stays.
bool RemoveOwnLink(const std::string& path, const std::string& installFolder) {
  if (!platform::LinksInto(path, installFolder)) return true;
  return platform::DeleteFile(path);
}

// An install made before the record knew only the Send To links.
bool RemoveUnrecordedShortcuts(const std::string& installFolder) {
  std::string folder;
  if (!GetSendToFolder(folder)) return false;
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts()) {
    const std::string name = platform::kSeparator + shortcut.linkName + std::string(platform::kShortcutSuffix);
    if (!RemoveOwnLink(folder + name, installFolder)) return false;
  }
  return true;
}

bool RemoveRecorded(const platform::RecordLine& line, const std::string& installFolder) {
  switch (line.kind) {
    case platform::RecordKind::Link:
      return RemoveOwnLink(line.path, installFolder);
    case platform::RecordKind::Entry:
      return !platform::IsOwnMenuEntry(line.path, installFolder) || platform::DeleteFile(line.path);
    case platform::RecordKind::Icon:
      return !platform::IsUnusedMenuIcon(line.path) || platform::DeleteFile(line.path);
    case platform::RecordKind::File:
      break;
  }
  return true;
}

// The icon last: it goes only once no application entry of ours uses it.
bool RemoveRecordedShortcuts(const std::vector<platform::RecordLine>& lines, const std::string& installFolder) {
  for (const bool icons : {false, true}) {
    for (const platform::RecordLine& line : lines) {
      if ((line.kind == platform::RecordKind::Icon) == icons && !RemoveRecorded(line, installFolder)) return false;
    }
  }
  return true;
}

bool RemoveShortcuts(const Record& record, const std::string& installFolder) {
  if (!record) return RemoveUnrecordedShortcuts(installFolder);
  return RemoveRecordedShortcuts(*record, installFolder);
}

bool WasCopied(const Record& record, const std::string& entry) {
  if (!record) return true;
  for (const platform::RecordLine& line : *record) {
    if (line.kind == platform::RecordKind::File && line.path == entry) return true;
  }
  return false;
}

bool RemoveProgramFiles(const Record& record, const std::string& installFolder) {
  const std::string uninstaller = install_lists::UninstallerEntry();
  for (const std::string& entry : install_lists::InstallFiles()) {
    if (entry == uninstaller || !WasCopied(record, entry)) continue;
    if (!RemoveIfPresent(installFolder + entry)) return false;
  }
  // Last, so a failed run can be repeated with the record still in place.
  return !record || platform::DeleteFile(platform::RecordPath(installFolder));
}

}  // namespace

bool GetSendToFolder(std::string& text) {
  const auto folder = platform::SendToFolder();
  if (!folder) return false;
  text = *folder;
  return true;
}

bool UninstallSuite(UninstallState& state, const std::optional<std::string>& ownFolder) {
  // Never the current folder: files named Setup or ReadMe.txt there may
  // belong to anything.
  if (!ownFolder) return false;
  state.installFolder = *ownFolder;
  const auto record = platform::ReadRecord(state.installFolder);
  if (state.removeShortcuts && !RemoveShortcuts(record, state.installFolder)) return false;
  if (state.removeFiles && !RemoveProgramFiles(record, state.installFolder)) return false;
  return true;
}

}  // namespace uninstall
