#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/work_progress.h"

namespace folders {

// What a walk tells its caller, in walk order.
class WalkVisitor {
 public:
  virtual ~WalkVisitor() = default;
  // `folder` was listed; its sub-folders follow.
  virtual void Listed(const std::string& /*folder*/, const platform::FolderIdentity& /*identity*/) {}
  // A sub-folder `name` of `folder` (which ends with the separator).
  virtual void Found(const std::string& folder, const std::string& name) = 0;
  // `folder` could not be listed (it vanished or may not be read); `top`
  // when it is the folder the walk started at.
  virtual void Unreadable(const std::string& folder, bool top) = 0;
};

enum class WalkEnd { Complete, TopUnreadable, Stopped };

// Walks `top` (which must end with the separator) depth first, one listing
// per folder in the plan order, every level when `deep`, else its own
// sub-folders only. Links are not followed and dot-names are hidden. A folder
// that is already on the current walk path (a file system that loops, such
// as a bind mount of a folder inside itself) is found but not entered. A
// stop asked through `progress` ends the walk at the next folder.
// The top is listed on a worker thread. Below a top on a local disk the
// calling thread lists each folder itself until its listings answer slowly;
// below any other top, and once listings are slow, up to 32 run at once on
// worker threads, at most 128 folders ahead of the walk (fewer where the
// open-file limit is low). Every call to the visitor and to `progress` stays
// on the calling thread, in walk order, and while it waits the calling
// thread reports and asks for a stop.
WalkEnd WalkFolders(const std::string& top, bool deep, WalkVisitor& visitor, platform::WorkProgress* progress);

}  // namespace folders
