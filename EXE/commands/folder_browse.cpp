#include "EXE/commands/folder_browse.h"

#include <string>

#include "EXE/commands/replacing_plan.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_operations.h"
#include "shared/names/spaces.h"

namespace commands {
namespace {

constexpr int kSource = 0;

}  // namespace

void BrowseForFolder(int index, AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  const bool source = index == kSource;
  const std::string title = source ? branchwick_message::kPickSource : branchwick_message::kPickDestination;
  std::string& remembered = source ? state.lastSourceFolder : state.lastDestinationFolder;
  const auto picked = dialogs.PickFolder(title, remembered);
  if (!picked) return;
  if (source && !MayReplacePlan(state, dialogs)) return;
  SourceBeforeScan before(state);
  if (source) state.planMode = state.form.chkDir[1] ? PlanMode::ScanWithRoot : PlanMode::ScanContents;
  std::string& box = state.form.txtPath[source ? 0 : 1];
  box = *picked;
  if (source) state.sourcePath = box;
  if (spaces::IsBlank(box)) {
    dialogs.ShowMessage(branchwick_message::kSearchFailed);
    return;
  }
  if (source) {
    if (plan::BuildPlan(state.planMode, state, dialogs, progress)) {
      remembered = *picked;
    } else {
      before.PutBackIfStopped(progress);
    }
    return;
  }
  remembered = *picked;
  dialogs.MoveFocus("txtPath(1)");
}

}  // namespace commands
