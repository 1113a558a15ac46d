#include "source_input.h"

#include "branchwick_messages.h"
#include "command_line.h"
#include "path_routines.h"
#include "source_scan.h"

namespace commands {

void LoadCommandLine(int argc, const char* const* argv, AppState& state, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress) {
  LoadSourceFolder(ExpandLongPath(platform::CommandLinePath(argc, argv)), state, dialogs, progress);
}

void DropOnPlanList(const std::vector<std::string>& localFiles, AppState& state,
                    platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (localFiles.empty()) {
    dialogs.ShowMessage(branchwick_message::kBadData);
    return;
  }
  LoadSourceFolder(localFiles.front(), state, dialogs, progress);
}

}  // namespace commands
