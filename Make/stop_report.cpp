#include "Make/stop_report.h"

#include <unordered_set>

#include "shared/making/stopped_creation.h"

namespace create {

void ReportStop(const PasteState& state, platform::UserDialogs& dialogs) {
  if (!state.stopped) return;
  std::vector<stopped_creation::MadeUnder> made;
  std::unordered_set<std::string> named;
  for (const std::string& target : state.targetFolders) {
    const auto found = state.foldersMadeUnder.find(target);
    const std::size_t folders = found == state.foldersMadeUnder.end() ? 0 : found->second;
    // The current target is listed even with 0 folders; `named` keeps a target that was chosen
    // twice from appearing twice.
    if ((folders > 0 || target == state.currentTarget) && named.insert(target).second) {
      made.push_back({target, folders});
    }
  }
  dialogs.ShowMessage(stopped_creation::StoppedMessage(made));
}

}  // namespace create
