#include "EXE/commands/source_input.h"

#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/replacing_plan.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_operations.h"
#include "platform/command_line.h"
#include "platform/file_system.h"
#include "shared/making/path_routines.h"
#include "shared/names/spaces.h"

namespace commands {
namespace {

// A path whose attributes cannot be read counts as no folder, so a missing path gets the same
// message as a file.
bool IsFolder(const std::string& path) {
  const auto attributes = platform::FileAttributes(path);
  return attributes && path::IsFolderAttributes(*attributes);
}

}  // namespace

// The members are copies taken at this moment, except state_, a reference: the state must outlive
// this object.
SourceBeforeScan::SourceBeforeScan(AppState& state)
    : state_(state),
      sourceBox_(state.form.txtPath[0]),
      sourcePath_(state.sourcePath),
      rootName_(state.rootName),
      planMode_(state.planMode) {}

void SourceBeforeScan::TakePlan() {
  plan_ = state_.form.LstFolder.TakeAll();
  // Remembered so that PutBackIfStopped does not replace the list with an empty plan_ when
  // TakePlan was not called.
  planTaken_ = true;
}

void SourceBeforeScan::PutBackIfStopped(platform::WorkProgress* progress) {
  // A scan that failed for another reason keeps the new source path and is not undone. Without a
  // progress object there is no stop to ask about.
  if (progress == nullptr || !progress->StopRequested()) return;
  state_.form.txtPath[0] = sourceBox_;
  state_.sourcePath = sourcePath_;
  state_.rootName = rootName_;
  state_.planMode = planMode_;
  // The stopped walk left the list as it found it.
  if (planTaken_) state_.form.LstFolder.PutBack(std::move(plan_));
}

void LoadSourceFolder(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                      platform::WorkProgress* progress) {
  if (path.empty()) return;
  if (!IsFolder(path)) {
    dialogs.ShowMessage(branchwick_message::kDropAFolder);
    return;
  }
  if (!MayReplacePlan(state, dialogs)) return;
  SourceBeforeScan before(state);
  before.TakePlan();
  state.form.txtPath[0] = path;
  state.sourcePath = state.form.txtPath[0];
  if (spaces::IsBlank(state.sourcePath)) {
    dialogs.ShowMessage(branchwick_message::kSearchFailed);
    return;
  }
  state.planMode = state.form.chkDir[1] ? PlanMode::ScanWithRoot : PlanMode::ScanContents;
  if (plan::BuildPlan(state.planMode, state, dialogs, progress)) {
    state.lastSourceFolder = path;
  } else {
    before.PutBackIfStopped(progress);
  }
}

void StartUp(AppState& state) { state.selectedIndex = -1; }

void LoadCommandLine(int argc, const char* const* argv, AppState& state, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress) {
  const auto source = OpenIfPlanFile(platform::CommandLinePath(argc, argv), state, dialogs, progress);
  if (source) LoadSourceFolder(*source, state, dialogs, progress);
}

void DropOnPlanList(const std::vector<std::string>& localFiles, AppState& state, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress) {
  if (localFiles.empty()) {
    dialogs.ShowMessage(branchwick_message::kBadData);
    return;
  }
  // Read as the system reads it, as the command line is: a dropped x/link/.. is the folder above the link's target.
  const auto source = OpenIfPlanFile(localFiles.front(), state, dialogs, progress);
  if (source) LoadSourceFolder(*source, state, dialogs, progress);
}

}  // namespace commands
