#include "folder_walk.h"

#include <algorithm>
#include <vector>

#include "folder_listing.h"
#include "path_syntax.h"

namespace {

struct Walk {
  bool deep;
  WalkVisitor& visitor;
  platform::WorkProgress* progress;
  std::vector<platform::FolderIdentity> path;  // the folders being walked, top down
  bool stopped = false;
};

// `folder` is extended for each sub-folder and given back as it came.
bool walkFolder(std::string& folder, Walk& walk) {
  if (walk.progress != nullptr && walk.progress->StopRequested()) {
    walk.stopped = true;
    return true;
  }
  const auto listing = ListFolder(folder);
  if (!listing) {
    walk.visitor.Unreadable(folder, walk.path.empty());
    return false;
  }
  if (std::find(walk.path.begin(), walk.path.end(), listing->identity) != walk.path.end()) return true;
  walk.path.push_back(listing->identity);
  const std::size_t folderLength = folder.size();
  for (const std::string& name : listing->subfolders) {
    if (walk.stopped) break;
    walk.visitor.Found(folder, name);
    if (walk.deep) {
      folder.append(name).push_back(platform::kSeparator);
      walkFolder(folder, walk);
      folder.resize(folderLength);
    }
  }
  walk.path.pop_back();
  return true;
}

}  // namespace

WalkEnd WalkFolders(const std::string& top, bool deep, WalkVisitor& visitor,
                    platform::WorkProgress* progress) {
  Walk walk{deep, visitor, progress, {}};
  std::string folder = top;
  if (!walkFolder(folder, walk)) return WalkEnd::TopUnreadable;
  return walk.stopped ? WalkEnd::Stopped : WalkEnd::Complete;
}
