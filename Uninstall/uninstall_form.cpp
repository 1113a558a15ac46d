/*
 * Runs the removal for the OK button and turns its result into one message: two lines on success,
 * a single line on failure.
 */
#include "Uninstall/uninstall_form.h"

#include "Uninstall/uninstall_messages.h"
#include "Uninstall/uninstall_run.h"

namespace uninstall_form {

void ClickOk(UninstallState& state, platform::UserDialogs& dialogs, const std::optional<std::string>& ownFolder) {
  using namespace uninstall_message;
  if (uninstall::UninstallSuite(state, ownFolder)) {
    dialogs.ShowMessage(kUninstalled + std::string(platform::kLineBreak) + kRemoveUninstallToo);
  } else {
    dialogs.ShowMessage(kFailed);
  }
}

}  // namespace uninstall_form
