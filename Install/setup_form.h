#pragma once

#include "Install/setup_state.h"
#include "platform/shortcuts/shortcut_library.h"
#include "platform/user_dialogs.h"

// Form1's event handlers; the window calls one per event and shows the state.
namespace setup_form {

// txtPath(0) receives the default install path.
void Load(SetupState& state);

// btnDlg(0): the folder picker; a pick ends with the install folder name.
void BrowseInstallFolder(SetupState& state, platform::UserDialogs& dialogs);

// btnOK: true when the run is complete and Form1 is to close.
bool ClickOk(SetupState& state, platform::UserDialogs& dialogs, platform::ShortcutLibrary& library);

}  // namespace setup_form
