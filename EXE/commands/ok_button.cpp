#include "EXE/commands/ok_button.h"

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/creation_run.h"
#include "EXE/plan/plan_fields.h"

namespace commands {

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                   platform::WorkProgress* progress) {
  std::optional<AppState> filled;
  if (!plan::FillPlanFields(state, fields, filled)) return;
  AppState& run = filled ? *filled : state;
  if (plan::CreatePlannedFolders(run, dialogs, progress)) dialogs.ShowMessage(branchwick_message::kSucceeded);
  state.lastDestinationFolder = run.lastDestinationFolder;
}

}  // namespace commands
