#include "ok_button.h"

#include "branchwick_messages.h"
#include "creation_run.h"

namespace commands {

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (plan::CreatePlannedFolders(state, dialogs, progress)) dialogs.ShowMessage(branchwick_message::kSucceeded);
}

}  // namespace commands
