#include "EXE/commands/ok_button.h"

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/creation_run.h"
#include "shared/stopped_creation.h"

namespace commands {

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  state.foldersMadeBeforeStop.reset();
  // One folder per entry: the run knows its whole count before it starts.
  if (progress != nullptr) progress->SetTotal(state.form.LstFolder.Count());
  if (plan::CreatePlannedFolders(state, dialogs, progress)) {
    dialogs.ShowMessage(branchwick_message::kSucceeded);
  } else if (state.foldersMadeBeforeStop) {
    dialogs.ShowMessage(stopped_creation::StoppedMessage({{state.form.txtPath[1], *state.foldersMadeBeforeStop}}));
  }
}

}  // namespace commands
