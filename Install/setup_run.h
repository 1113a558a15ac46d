#pragma once

#include <string>

#include "Install/setup_state.h"
#include "platform/shortcuts/shortcut_library.h"
#include "platform/user_dialogs.h"

// The installation run of one press of OK. Each routine that meets a
// failure reports it through the dialogs and returns false.
namespace setup {

bool InstallSuite(SetupState& state, platform::UserDialogs& dialogs, platform::ShortcutLibrary& library);

// Confirms the text of txtPath(0) and stores it in installPath.
bool ReadInstallPath(SetupState& state, platform::UserDialogs& dialogs);

// The folder exists or has been created; one trailing separator may have
// been removed from path on the way.
bool ConfirmInstallFolder(std::string& path, platform::UserDialogs& dialogs);

bool CreateSendToShortcuts(const SetupState& state, platform::UserDialogs& dialogs, platform::ShortcutLibrary& library);

}  // namespace setup
