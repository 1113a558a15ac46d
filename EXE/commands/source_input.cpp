#include "EXE/commands/source_input.h"

#include "EXE/commands/plan_file_commands.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_operations.h"
#include "platform/command_line.h"
#include "platform/file_system.h"
#include "shared/path_routines.h"
#include "shared/spaces.h"

namespace commands {
namespace {

bool IsFolder(const std::string& path) {
  const auto attributes = platform::FileAttributes(path);
  return attributes && path::IsFolderAttributes(*attributes);
}

}  // namespace

void LoadSourceFolder(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                      platform::WorkProgress* progress) {
  if (path.empty()) return;
  if (!IsFolder(path)) {
    dialogs.ShowMessage(branchwick_message::kDropAFolder);
    return;
  }
  state.form.LstFolder.Clear();
  state.form.txtPath[0] = path;
  state.sourcePath = state.form.txtPath[0];
  if (spaces::IsBlank(state.sourcePath)) {
    dialogs.ShowMessage(branchwick_message::kSearchFailed);
    return;
  }
  state.planMode = state.form.chkDir[1] ? PlanMode::ScanWithRoot : PlanMode::ScanContents;
  if (plan::BuildPlan(state.planMode, state, dialogs, progress)) state.lastSourceFolder = path;
}

void StartUp(AppState& state) { state.selectedIndex = -1; }

void LoadCommandLine(int argc, const char* const* argv, AppState& state, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress) {
  const std::string path = path::ExpandLongPath(platform::CommandLinePath(argc, argv));
  if (!OpenIfPlanFile(path, state, dialogs)) LoadSourceFolder(path, state, dialogs, progress);
}

void DropOnPlanList(const std::vector<std::string>& localFiles, AppState& state, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress) {
  if (localFiles.empty()) {
    dialogs.ShowMessage(branchwick_message::kBadData);
    return;
  }
  if (!OpenIfPlanFile(localFiles.front(), state, dialogs))
    LoadSourceFolder(localFiles.front(), state, dialogs, progress);
}

}  // namespace commands
