#pragma once

#include <string>

// Setup's one state record: what Form1 shows and the confirmed folder.
struct SetupState {
  std::string pathText;         // txtPath(0), as typed, never rewritten by a run
  bool shortcutChecked = true;  // chkShortCut
  std::string installPath;      // set once the install folder is confirmed
};
