#include "EXE/commands/replacing_plan.h"

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_history.h"

namespace commands {

bool MayReplacePlan(const AppState& state, platform::UserDialogs& dialogs) {
  if (state.form.LstFolder.Count() == 0 || PlanHistory::ReplacingStepBytes(state) <= state.undoBudgetBytes) {
    return true;
  }
  return dialogs.AskYesNo(branchwick_message::kAskReplaceWithoutUndo) == platform::Answer::Yes;
}

}  // namespace commands
