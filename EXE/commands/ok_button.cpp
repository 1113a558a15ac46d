#include "EXE/commands/ok_button.h"

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/creation_run.h"

namespace commands {

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (plan::CreatePlannedFolders(state, dialogs, progress)) dialogs.ShowMessage(branchwick_message::kSucceeded);
}

}  // namespace commands
