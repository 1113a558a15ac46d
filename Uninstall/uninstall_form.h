#pragma once

#include <optional>
#include <string>

#include "Uninstall/uninstall_state.h"
#include "platform/user_dialogs.h"

// Form1's event handlers; the window calls one per event.
namespace uninstall_form {

// btnOK: the removal run and exactly one message; Form1 closes after it
// whatever the outcome.
void ClickOk(UninstallState& state, platform::UserDialogs& dialogs, const std::optional<std::string>& ownFolder);

}  // namespace uninstall_form
