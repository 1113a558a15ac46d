#pragma once

#include <string>
#include <vector>

#include "shared/version.h"

namespace install_lists {

// What Setup installs and Uninstall removes again. Each entry begins with
// the separator and is appended directly to a folder path.

// The install files, in copy order.
std::vector<std::string> InstallFiles();

// The entry of the uninstaller, which Uninstall never deletes.
std::string UninstallerEntry();

struct SendToShortcut {
  std::string linkName;
  std::string programEntry;  // the install file the link points at
};

// The Send To shortcuts, in creation order.
std::vector<SendToShortcut> SendToShortcuts();

// Made after them: the entry that opens Create's template window. Create is
// asked for that window by a setting (NAME=VALUE) in its environment.
struct SettingShortcut {
  std::string linkName;
  std::string programEntry;
  std::string setting;
};
SettingShortcut TemplateWindowShortcut();

// The folder name the default install path and a picked folder end with.
inline constexpr const char* kInstallFolderName = version::kInstallFolderName;

}  // namespace install_lists
