#pragma once

#include <optional>
#include <string>

#include "Uninstall/uninstall_state.h"

namespace uninstall {

// The removal run: the Send To shortcuts and the program files except the
// uninstaller itself. It shows no message; false means an operation failed,
// what was deleted before stays deleted and the rest is not tried.
// ownFolder: the folder that holds Uninstall's own program file, from which
// the program files are deleted.
bool UninstallSuite(UninstallState& state, const std::optional<std::string>& ownFolder);

// The Send To folder, by the rule Setup's shortcut library follows; false
// when no folder can be named.
bool GetSendToFolder(std::string& text);

}  // namespace uninstall
