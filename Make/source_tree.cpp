#include "Make/source_tree.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "Make/create_messages.h"
#include "platform/path_syntax.h"
#include "shared/making/folder_walk.h"
#include "shared/making/path_routines.h"

namespace create {
namespace {

// Turns each folder the walk finds into an entry of structureList.
class StructureEntries : public folders::WalkVisitor {
 public:
  StructureEntries(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress,
                   WalkListener* listener)
      : state_(state), dialogs_(dialogs), listener_(listener), listings_(progress) {}

  void Listed(const std::string& folder, const platform::FolderIdentity& identity) override {
    // The window shows where a long walk is.
    listings_.Listed(folder);
    for (const PasteState::MadeInTarget& made : state_.madeInTargets) {
      if (identity == made.target) earlierPaths_.push_back({folder, &made.names});
    }
    if (listener_ == nullptr) return;
    if (const auto target = listener_->Target(); target && identity == *target) targetPaths_.push_back(folder);
  }

  void Found(const std::string& folder, const std::string& name) override {
    if ((!targetPaths_.empty() || !earlierPaths_.empty()) && LeftOut(folder, name)) return;
    // From the source's own separator on: "/" for the source, "/x/" below it.
    const std::string_view below = std::string_view(folder).substr(state_.currentSource.size() - 1);
    std::string& entry = state_.structureList.emplace_back();
    entry.reserve(state_.sourceRootName.size() + below.size() + name.size());
    entry.append(state_.sourceRootName).append(below).append(name);
    if (listener_ != nullptr) listener_->EntriesFound(state_.structureList);
  }

  void Unreadable(const std::string& folder, bool top) override {
    dialogs_.ShowMessage(std::string(create_message::kPathNotFound) + std::string(platform::kLineBreak) + folder);
    // A folder below the source that cannot be listed was reported; the rest goes on.
    if (!top) state_.somethingFailed = true;
  }

 private:
  // Below a path of the target, a folder made there by this paste and what
  // lies below it are not part of the source as it was.
  bool LeftOut(const std::string& folder, const std::string& name) {
    for (const std::string& made : madePaths_) {
      if (folder.compare(0, made.size(), made) == 0) return true;
    }
    const auto leaveOut = [&] {
      madePaths_.push_back(folder + name + platform::kSeparator);
      return true;
    };
    for (const auto& [target, names] : earlierPaths_) {
      if (folder == target && names->count(name) != 0) return leaveOut();
    }
    for (const std::string& target : targetPaths_) {
      if (folder == target && listener_->MadeInTarget(name)) return leaveOut();
    }
    return false;
  }

  PasteState& state_;
  platform::UserDialogs& dialogs_;
  WalkListener* listener_;
  platform::ListingReports listings_;
  std::vector<std::string> targetPaths_;  // where the walk met the target
  // Where it met a target of an earlier pair, with what the run made there.
  std::vector<std::pair<std::string, const std::unordered_set<std::string>*>> earlierPaths_;
  std::vector<std::string> madePaths_;  // left out with all below them
};

}  // namespace

bool ListSourceTree(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress,
                    WalkListener* listener) {
  state.structureList.clear();
  std::string parent;
  std::string last;
  path::SplitLastComponent(state.currentSource, parent, last);
  // The root has no name of its own: its contents go directly under the target.
  state.sourceRootName = platform::IsRoot(last) ? std::string() : last;
  if (!state.sourceRootName.empty()) state.structureList.push_back(state.sourceRootName);
  return WalkSourceTree(state, state.currentSource, dialogs, progress, listener);
}

bool WalkSourceTree(PasteState& state, std::string& folder, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress, WalkListener* listener) {
  if (folder.empty() || folder.back() != platform::kSeparator) folder += platform::kSeparator;
  StructureEntries entries(state, dialogs, progress, listener);
  switch (folders::WalkFolders(folder, true, entries, progress)) {
    case folders::WalkEnd::Complete:
      return true;
    case folders::WalkEnd::Stopped:
      state.stopped = true;
      return false;
    case folders::WalkEnd::TopUnreadable:
      return false;
  }
  return false;
}

}  // namespace create
