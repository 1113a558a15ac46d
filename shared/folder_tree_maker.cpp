/*
 * Makes and removes folders below a held base, one level name at a time. A path is split into
 * names, the chain of held parents is adjusted to match it, and the last name is then made or
 * removed relative to the deepest parent.
 */
#include "shared/folder_tree_maker.h"

#include "platform/path_syntax.h"

namespace folders {

std::vector<std::string> LevelNames(const std::string& relative) {
  std::vector<std::string> names;
  std::size_t from = 0;
  // "/a//b" gives "a" and "b": the empty pieces before "a" and between the two separators are
  // dropped.
  while (from <= relative.size()) {
    std::size_t to = relative.find(platform::kSeparator, from);
    if (to == std::string::npos) to = relative.size();
    if (to > from) names.push_back(relative.substr(from, to - from));
    from = to + 1;
  }
  return names;
}

platform::HeldFolder HoldThrough(const platform::HeldFolder& from, const std::vector<std::string>& names,
                                 std::size_t first, std::size_t last) {
  // Needs `first` < `last`, since the first name is opened unconditionally.
  platform::HeldFolder held = from.Below(names[first]);
  for (std::size_t level = first + 1; level < last; ++level) held = held.Below(names[level]);
  return held;
}

FolderTreeMaker::FolderTreeMaker(const std::string& base)
    : baseLength_(base.size()), base_(platform::HeldFolder::Named(base)) {}

const platform::HeldFolder& FolderTreeMaker::HoldParents(const std::vector<std::string>& names) {
  // `names` must not be empty, or the subtraction wraps round.
  const std::size_t parents = names.size() - 1;
  std::size_t kept = 0;
  while (kept < held_.size() && kept < parents && held_[kept].name == names[kept]) ++kept;
  // After "/a/b/c", the path "/a/d/e" keeps "a", lets go of "b" and opens "d".
  held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(kept), held_.end());
  while (held_.size() < parents) {
    const platform::HeldFolder& above = held_.empty() ? base_ : held_.back().folder;
    // Opened before the push_back, which may move the elements of `held_` and leave `above`
    // dangling.
    platform::HeldFolder below = above.Below(names[held_.size()]);
    held_.push_back({names[held_.size()], std::move(below)});
  }
  return held_.empty() ? base_ : held_.back().folder;
}

platform::CreationResult FolderTreeMaker::Make(const std::string& relative) {
  if (baseLength_ + relative.size() > platform::kPathLimit) return {platform::creation_code::kNameTooLong};
  const std::vector<std::string> names = LevelNames(relative);
  // Nothing below the base names the base itself, which exists.
  if (names.empty())
    return base_.Result().code == platform::creation_code::kCreated
               ? platform::CreationResult{platform::creation_code::kAlreadyExists}
               : base_.Result();
  return HoldParents(names).MakeBelow(names.back());
}

bool FolderTreeMaker::Remove(const std::string& relative) {
  const std::vector<std::string> names = LevelNames(relative);
  // A path without names is refused, so the base itself is not removed. HoldParents has by then
  // let go of the folder to be removed, if it was held.
  return !names.empty() && HoldParents(names).RemoveBelow(names.back());
}

}  // namespace folders
