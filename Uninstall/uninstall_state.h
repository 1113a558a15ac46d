#pragma once

#include <string>

// Uninstall's one state record.
struct UninstallState {
  bool removeFiles = true;      // chkFile
  bool removeShortcuts = true;  // chkReg
  std::string installFolder;    // set at the start of the removal run
};
