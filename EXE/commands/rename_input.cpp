#include "EXE/commands/rename_input.h"

#include "EXE/plan/branchwick_messages.h"
#include "platform/path_syntax.h"
#include "shared/names/folder_name.h"
#include "shared/names/spaces.h"
#include "shared/names/text_order.h"

namespace commands {
namespace {

// The leaf carries its separator as the first character. The empty case is handled apart because
// substr(1) throws on an empty string.
std::string OldName(const AppState& state) {
  return state.selectedLeaf.empty() ? std::string() : state.selectedLeaf.substr(1);
}

}  // namespace

RenameSession OpenRenameSession(const AppState& state) { return RenameSession{Form3{OldName(state)}, false}; }

bool CheckRenameInput(Form3& form, AppState& state, platform::UserDialogs& dialogs) {
  state.pendingName = form.txtName;
  const std::string oldName = OldName(state);
  if (state.pendingName == oldName) {
    state.planMode = PlanMode::ScanContents;
    return true;
  }
  // The name may mark the entry optional, or no longer.
  if (!folder_name::ValidateFolderName(state.pendingName, dialogs, folder_name::NameRule::Planned)) return false;
  if (spaces::IsBlank(state.pendingName)) {
    state.planMode = PlanMode::ScanContents;
    return true;
  }
  // The whole plan, the entry itself included: a change of letter case alone
  // meets the entry and is refused.
  const std::string candidate = state.selectedParent + std::string(platform::kSeparatorText) + state.pendingName;
  const PlanList& plan = state.form.LstFolder;
  for (std::size_t i = 0; i < plan.Count(); ++i) {
    if (text_order::EqualIgnoringCase(plan.TextAt(i), candidate)) {
      dialogs.ShowMessage(candidate + std::string(platform::kLineBreak) + branchwick_message::kAlreadyPlanned);
      form.txtName = oldName;
      return false;
    }
  }
  state.planMode = PlanMode::RenameEntry;
  return true;
}

bool ClickRenameOk(RenameSession& session, AppState& state, platform::UserDialogs& dialogs) {
  if (!CheckRenameInput(session.form, state, dialogs)) return false;
  session.accepted = state.planMode == PlanMode::RenameEntry;
  return true;
}

void ClickRenameCancel(RenameSession& session, AppState& state) {
  state.planMode = PlanMode::ScanContents;
  session.accepted = false;
}

}  // namespace commands
