#include "Install/setup_run.h"

#include "Install/setup_messages.h"
#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/install_record.h"
#include "platform/shortcuts/install_spelling.h"
#include "platform/shortcuts/user_folders.h"
#include "shared/install/install_lists.h"
#include "shared/making/path_levels.h"

namespace setup {
namespace {

using namespace setup_message;

constexpr const char* kPathBox = "txtPath(0)";

bool ReportPathNotFound(const std::string& path, platform::UserDialogs& dialogs) {
  dialogs.ShowMessage(kPathNotFound + std::string(platform::kLineBreak) + path);
  dialogs.MoveFocus(kPathBox);
  return false;
}

bool CopyOneFile(const std::string& installPath, const std::string& entry, const std::string& target) {
  // Read for every file: Setup copies from whatever folder is current.
  const auto current = platform::CurrentDirectory();
  if (!current) return false;
  // Noted only once copied: Uninstall deletes what the record names, and a
  // file that was there before is the user's.
  if (platform::CopyFileKeepingMode(*current + entry, target) &&
      platform::NoteInRecord(installPath, platform::RecordKind::File, entry)) {
    return true;
  }
  // A half-written copy would be skipped as present by the next run and
  // leave a broken program installed; the target was absent, so it is ours.
  if (platform::IsPlainFile(target)) platform::DeleteFile(target);
  return false;
}

// A file already in the install folder is never overwritten.
bool CopyInstallFiles(const std::string& installPath, platform::UserDialogs& dialogs) {
  if (!platform::StartRecord(installPath)) {
    dialogs.ShowMessage(kCopyFailed);
    return false;
  }
  for (const std::string& entry : install_lists::InstallFiles()) {
    const std::string target = installPath + entry;
    if (platform::IsPlainFile(target)) continue;
    if (!CopyOneFile(installPath, entry, target)) {
      dialogs.ShowMessage(kCopyFailed);
      return false;
    }
  }
  return true;
}

std::string SendToFolderArgument() {
  std::string folder = "..";
  folder += platform::kSeparator;
  folder += "..";
  folder += platform::kSeparator;
  folder += platform::kSendToFolderName;
  return folder;
}

}  // namespace

bool ConfirmInstallFolder(std::string& path, platform::UserDialogs& dialogs) {
  if (path.empty()) {
    dialogs.ShowMessage(kEmptyPath);
    dialogs.MoveFocus(kPathBox);
    return false;
  }
  const auto found = platform::LookUpPath(path);
  if (!found) return ReportPathNotFound(path, dialogs);
  if (*found) return true;
  if (dialogs.AskYesNo(path + std::string(platform::kLineBreak) + kAskCreate) == platform::Answer::No) return false;
  const std::string asTyped = path;
  // The per-user folders above the default install folder belong to the
  // system, not to the names a user types; the name rule would refuse ".local".
  const auto defaultParent = platform::DefaultInstallParent();
  if (defaultParent && path.starts_with(*defaultParent)) platform::MakeDefaultInstallParent();
  switch (path_levels::CreatePathLevels(path, dialogs, folder_name::NameRule::WithoutBackslash)) {
    case path_levels::PathLevelsResult::Attempted:
      return true;
    case path_levels::PathLevelsResult::Refused:
      return false;
    case path_levels::PathLevelsResult::LookupFailed:
      break;
  }
  return ReportPathNotFound(asTyped, dialogs);
}

bool ReadInstallPath(SetupState& state, platform::UserDialogs& dialogs) {
  std::string text = state.pathText;
  if (!ConfirmInstallFolder(text, dialogs)) return false;
  state.installPath = text;
  return true;
}

bool CreateSendToShortcuts(const SetupState& state, platform::UserDialogs& dialogs,
                           platform::ShortcutLibrary& library) {
  const std::string folder = SendToFolderArgument();
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts()) {
    // A link the library could not make is a failure too: reporting the
    // install as complete would leave the menu without its entries.
    if (library.CreateShellLink(folder, shortcut.linkName, state.installPath + shortcut.programEntry, "") !=
        platform::LinkOutcome::Made) {
      dialogs.ShowMessage(kShortcutFailed);
      return false;
    }
  }
  // The template window's entry has a call of its own: the argument string
  // of the three stays empty, and a setting is no argument for the program.
  const install_lists::SettingShortcut templateWindow = install_lists::TemplateWindowShortcut();
  if (library.CreateShellLinkWithEnvironment(folder, templateWindow.linkName,
                                             state.installPath + templateWindow.programEntry,
                                             templateWindow.setting) != platform::LinkOutcome::Made) {
    dialogs.ShowMessage(kShortcutFailed);
    return false;
  }
  return true;
}

bool InstallSuite(SetupState& state, platform::UserDialogs& dialogs, platform::ShortcutLibrary& library) {
  if (!ReadInstallPath(state, dialogs)) return false;
  if (!CopyInstallFiles(state.installPath, dialogs)) return false;
  // The box is read only now, after every file is in place.
  if (state.shortcutChecked && !CreateSendToShortcuts(state, dialogs, library)) return false;
  return true;
}

}  // namespace setup
