#include "uninstall_run.h"

#include "file_system.h"
#include "install_lists.h"
#include "install_spelling.h"
#include "path_syntax.h"
#include "user_folders.h"

namespace uninstall_run {
namespace {

// A file that is simply absent is no failure.
bool removeIfPresent(const std::string& path) {
  if (!platform::IsPlainFile(path)) return true;
  return platform::DeleteFile(path);
}

bool removeShortcuts() {
  std::string folder;
  if (!GetSendToFolder(folder)) return false;
  for (const SendToShortcut& shortcut : SendToShortcuts()) {
    const std::string name = platform::kSeparator + shortcut.linkName + std::string(platform::kShortcutSuffix);
    if (!removeIfPresent(folder + name)) return false;
  }
  return true;
}

bool removeProgramFiles(const std::string& installFolder) {
  const std::string uninstaller = UninstallerEntry();
  for (const std::string& entry : InstallFiles()) {
    if (entry == uninstaller) continue;
    if (!removeIfPresent(installFolder + entry)) return false;
  }
  return true;
}

}  // namespace
}  // namespace uninstall_run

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
  if (state.removeShortcuts && !uninstall_run::removeShortcuts()) return false;
  if (state.removeFiles && !uninstall_run::removeProgramFiles(state.installFolder)) return false;
  return true;
}
