#include "Uninstall/uninstall_run.h"

#include "Uninstall/recorded_items.h"
#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/install_record.h"
#include "platform/shortcuts/install_spelling.h"
#include "platform/shortcuts/user_folders.h"
#include "shared/install/install_lists.h"

namespace uninstall {
namespace {

using platform::RecordState;

// A file that is simply absent is no failure.
bool RemoveIfPresent(const std::string& path) {
  if (!platform::IsPlainFile(path)) return true;
  return platform::DeleteFile(path);
}

// An install made before the record knew only the Send To links; one goes
// only while it still points into this install: one of a later install
// elsewhere, or a file of the user's of that name, stays.
bool RemoveUnrecordedShortcuts(const std::string& installFolder) {
  std::string folder;
  if (!GetSendToFolder(folder)) return false;
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts()) {
    const std::string name = platform::kSeparator + shortcut.linkName + std::string(platform::kShortcutSuffix);
    const std::string path = folder + name;
    if (platform::LinksInto(path, installFolder) && !platform::DeleteFile(path)) return false;
  }
  return true;
}

bool RemoveShortcuts(const platform::InstallRecord& record, const std::string& installFolder) {
  if (record.state == platform::RecordState::Absent) return RemoveUnrecordedShortcuts(installFolder);
  return recorded_items::RemoveRecordedShortcuts(record.lines, installFolder);
}

bool WasCopied(const platform::InstallRecord& record, const std::string& entry) {
  if (record.state == RecordState::Absent) return true;
  for (const platform::RecordLine& line : record.lines) {
    if (line.kind == platform::RecordKind::File && line.path == entry) return true;
  }
  return false;
}

// The record goes with the files, but only once the shortcuts are gone too:
// a later run for the shortcuts still needs it to find them.
bool RemoveProgramFiles(const platform::InstallRecord& record, const std::string& installFolder,
                        bool shortcutsRemoved) {
  const std::string uninstaller = install_lists::UninstallerEntry();
  for (const std::string& entry : install_lists::InstallFiles()) {
    if (entry == uninstaller || !WasCopied(record, entry)) continue;
    if (!RemoveIfPresent(installFolder + entry)) return false;
  }
  // Last, so a failed run can be repeated with the record still in place.
  return record.state == RecordState::Absent || !shortcutsRemoved ||
         platform::DeleteFile(platform::RecordPath(installFolder));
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
  // A record that cannot be read whole could make anything look like ours,
  // and its own install's files like a user's: nothing is touched. With both
  // boxes cleared nothing would be anyway, and the run succeeds as ever.
  if (record.state == RecordState::Damaged && (state.removeShortcuts || state.removeFiles)) return false;
  if (state.removeShortcuts && !RemoveShortcuts(record, state.installFolder)) return false;
  if (state.removeFiles && !RemoveProgramFiles(record, state.installFolder, state.removeShortcuts)) return false;
  return true;
}

}  // namespace uninstall
