/*
 * Creates the planned folders and reports the outcome. The run may work on a filled copy of the
 * state, so its results are carried back at the end.
 */
#include "EXE/commands/ok_button.h"

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/creation_run.h"
#include "EXE/plan/plan_fields.h"
#include "shared/stopped_creation.h"

namespace commands {

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                   platform::WorkProgress* progress) {
  std::optional<AppState> filled;
  if (!plan::FillPlanFields(state, fields, filled)) return;
  AppState& run = filled ? *filled : state;
  // Cleared so that a count left by an earlier run cannot pass for a stop of this one.
  run.foldersMadeBeforeStop.reset();
  // One folder per entry: the run knows its whole count before it starts.
  if (progress != nullptr) progress->SetTotal(run.form.LstFolder.Count());
  if (plan::CreatePlannedFolders(run, dialogs, progress)) {
    dialogs.ShowMessage(branchwick_message::kSucceeded);
  } else if (run.foldersMadeBeforeStop) {
    dialogs.ShowMessage(stopped_creation::StoppedMessage({{run.form.txtPath[1], *run.foldersMadeBeforeStop}}));
  }
  // A filled copy dies with this function; without one, run is state itself and these assignments
  // change nothing.
  state.lastDestinationFolder = run.lastDestinationFolder;
  state.foldersMadeBeforeStop = run.foldersMadeBeforeStop;
}

}  // namespace commands
