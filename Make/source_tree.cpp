#include "source_tree.h"

#include "folder_listing.h"
#include "path_routines.h"
#include "path_syntax.h"
#include "sendto_messages.h"

bool ListSourceTree(PasteState& state, platform::UserDialogs& dialogs) {
  state.structureList.clear();
  std::string parent;
  std::string last;
  SplitLastComponent(state.currentSource, parent, last);
  // The root has no name of its own: its contents go directly under the target.
  state.sourceRootName = platform::IsRoot(last) ? std::string() : last;
  if (!state.sourceRootName.empty()) state.structureList.push_back(state.sourceRootName);
  return WalkSourceTree(state, state.currentSource, dialogs);
}

bool WalkSourceTree(PasteState& state, std::string& folder, platform::UserDialogs& dialogs) {
  if (folder.empty() || folder.back() != platform::kSeparator) folder += platform::kSeparator;
  const auto names = ListSubfolders(folder);
  if (!names) {
    dialogs.ShowMessage(std::string(sendto_message::kPathNotFound) +
                        std::string(platform::kLineBreak) + folder);
    return false;
  }
  // From the source's own separator on: "/" for the source, "/x/" below it.
  const std::string relative = folder.substr(state.currentSource.size() - 1);
  for (const std::string& name : *names) {
    state.structureList.push_back(state.sourceRootName + relative + name);
    std::string below = folder + name;
    // A folder below the source that cannot be listed was reported; the rest goes on.
    if (!WalkSourceTree(state, below, dialogs)) state.somethingFailed = true;
  }
  return true;
}
