#include "Make/listed_folders.h"

#include <algorithm>
#include <new>
#include <utility>

#include "Make/create_messages.h"
#include "platform/path_syntax.h"
#include "shared/making/held_levels.h"
#include "shared/making/parallel_requests.h"
#include "shared/making/path_routines.h"
#include "shared/making/request_beside.h"

namespace create {
namespace {

// How many open levels stay held from one batch to the next.
std::size_t HeldLevelsAtMost() {
  return std::max<std::size_t>(parallel_requests::DescriptorBudget().creationHeld / 2, 2);
}

bool IsBelow(const std::string& entry, const std::string& top) {
  return entry.size() > top.size() && path::IsSameOrBelow(entry, top);
}

// A refusal that every later entry under the target would meet as well.
bool EndsTheTarget(int code, const std::string& relative) {
  const bool topEntry = relative.find(platform::kSeparator, 1) == std::string::npos;
  return code == platform::creation_code::kWriteProtected || code == platform::creation_code::kDiskFull ||
         (topEntry && code == platform::creation_code::kPathNotFound);
}

std::string RefusalMessage(const platform::CreationResult& result, const std::string& relative) {
  const std::string lineBreak(platform::kLineBreak);
  switch (result.code) {
    case platform::creation_code::kPathNotFound:
      return create_message::kParentMissing + lineBreak + relative;
    case platform::creation_code::kNameTooLong:
      return create_message::kNameTooLong + lineBreak + relative;
    default:
      return std::to_string(result.ShownNumber());
  }
}

}  // namespace

bool CheckTargetFolder(const std::string& target, platform::UserDialogs& dialogs) {
  if (!target.empty()) return true;
  dialogs.ShowMessage(create_message::kSelectTarget);
  return false;
}

ListedFolderMaker::ListedFolderMaker(PasteState& state, ShowMessage show)
    : handledBefore_(state.foldersHandled),
      show_(std::move(show)),
      run_(state.heldTarget != nullptr
               ? std::make_shared<TargetRun>(state.currentTarget, state.nextNumber, state.fillInExisting,
                                             std::move(*std::exchange(state.heldTarget, nullptr)),
                                             state.heldTargetOnLocalDisk)
               : std::make_shared<TargetRun>(state.currentTarget, state.nextNumber, state.fillInExisting)) {
  run_->NumberSerials(state.serialEntries);
}

// The workers' view of the open levels during one batch, owned by the
// batch's make function: a worker still inside a creation after a stop keeps
// it. The workers set the moved marks; the calling thread reads one once the
// entry that set it is taken.
struct ListedFolderMaker::BatchParents {
  explicit BatchParents(std::size_t count) : movedAway(count) {}
  std::size_t first = 0;
  std::vector<std::optional<std::size_t>> heldParent;  // per entry of the batch: its open level
  std::vector<std::optional<platform::HeldFolder>> held;
  std::vector<parallel_creation::Parent> levels;     // where the entries of each open level go
  std::vector<std::vector<std::string>> levelNames;  // the made path of each open level needed, by level
  std::vector<std::atomic<bool>> movedAway;          // per entry of the batch: its folder, met moved away
  std::vector<std::atomic<bool>> levelMoved;         // per open level: the same
};

// Before the batch makes anything in them, the open levels are checked top
// down, each from the nearest held level above (or the target): one still
// held stays so only while it is still reached there, and one let go for the
// descriptor budget is held again only while it is still the folder made.
// A level moved away meanwhile is gone.
void ListedFolderMaker::HoldAgain(const std::vector<bool>& needed) {
  std::size_t end = levels_.size();
  while (end > 0 && !needed[end - 1]) --end;
  for (std::size_t level = 0; level < end; ++level) {
    OpenLevel& open = levels_[level];
    if ((!needed[level] && !open.held) || open.gone || results_[open.entry].code != platform::creation_code::kCreated) {
      continue;
    }
    std::size_t above = level;
    while (above > 0 && !levels_[above - 1].held) --above;
    const platform::HeldFolder& from = above == 0 ? run_->Base() : *levels_[above - 1].held;
    const std::size_t fromLength = above == 0 ? 0 : run_->MadePath(levels_[above - 1].entry).size();
    const std::vector<std::string> names = folders::LevelNames(run_->MadePath(open.entry).substr(fromLength));
    if (open.held) {
      open.gone = !folders::StillReached(from, names, 0, names.size(), *open.held);
    } else {
      platform::HeldFolder again = folders::HoldThrough(from, names, 0, names.size());
      open.gone = again.Identity() != std::optional(run_->MadeIdentity(open.entry));
      if (!open.gone) open.held = std::move(again);
    }
    if (open.gone) open.held.reset();
  }
}

std::string ListedFolderMaker::OutermostLost(const std::string& made) const {
  const std::vector<std::string> names = folders::LevelNames(made);
  std::string path;
  for (std::size_t level = 0; level < names.size(); ++level) {
    path += platform::kSeparator + names[level];
    if (!folders::HoldThrough(run_->Base(), names, 0, level + 1).Identity()) return path;
  }
  return made;
}

bool ListedFolderMaker::LossAlreadyTold(std::size_t index, const BatchParents& batch) {
  std::optional<std::size_t> moved;
  if (const auto level = batch.heldParent[index - batch.first]) {
    if (levels_[*level].gone || batch.levelMoved[*level]) moved = levels_[*level].entry;
  } else if (const auto parent = run_->ParentOf(index); parent && *parent >= batch.first) {
    if (batch.movedAway[*parent - batch.first]) moved = *parent;
  }
  if (!moved) return false;
  // A level moved away takes what lies below it along: one loss, known by
  // the outermost level no longer reached, whichever level below it is met.
  const std::string path = OutermostLost(run_->MadePath(*moved));
  for (const std::string& told : lossesTold_) {
    if (path::IsSameOrBelow(path, told) || path::IsSameOrBelow(told, path)) return true;
  }
  lossesTold_.push_back(path);
  return false;
}

// The open levels after a batch: those from before keep their folders, the
// batch's own come from the run. Within the budget the outermost and the
// deepest stay held; those between are held again when needed.
void ListedFolderMaker::KeepOpenLevels(std::size_t first, std::vector<std::optional<platform::HeldFolder>>& kept) {
  std::vector<OpenLevel> levels;
  for (std::size_t level = 0; level < open_.size(); ++level) {
    const std::size_t entry = open_[level];
    if (entry < first) {
      levels.push_back(std::move(levels_[level]));
    } else {
      levels.push_back({entry, std::move(kept[entry - first])});
    }
  }
  levels_ = std::move(levels);
  const std::size_t heldAtMost = HeldLevelsAtMost();
  std::size_t held = 0;
  for (const OpenLevel& level : levels_) held += level.held ? 1 : 0;
  for (std::size_t level = 1; held > heldAtMost && level < levels_.size(); ++level) {
    if (levels_[level].held) {
      levels_[level].held.reset();
      --held;
    }
  }
}

bool ListedFolderMaker::MakeBatch(std::vector<std::string>& entries, platform::WorkProgress* progress) {
  if (ended_) return false;
  const std::size_t first = run_->Count();
  const std::size_t count = entries.size();
  const auto batch = std::make_shared<BatchParents>(count);
  batch->first = first;

  // Entries come parents first: each is made in the folder of the nearest
  // earlier entry above it, or directly in the target. Within the batch that
  // is a dependency of the creation; before it, one of the open levels.
  // Twins but for case within the batch are made in plan order.
  std::vector<parallel_creation::Needs> needs;
  std::vector<std::optional<std::size_t>> parents;
  std::vector<bool> needed(levels_.size(), false);
  const auto local = [first](std::optional<std::size_t> entry) {
    return entry && *entry >= first ? std::optional(*entry - first) : std::nullopt;
  };
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& entry = entries[k];
    while (!open_.empty() &&
           !IsBelow(entry, open_.back() < first ? run_->EntryAt(open_.back()) : entries[open_.back() - first])) {
      open_.pop_back();
    }
    const std::optional<std::size_t> parent = open_.empty() ? std::nullopt : std::optional(open_.back());
    parents.push_back(parent);
    needs.push_back({local(parent), local(twins_.Add(entry))});
    batch->heldParent.push_back(parent && *parent < first ? std::optional(open_.size() - 1) : std::nullopt);
    if (const auto level = batch->heldParent.back()) needed[*level] = true;
    open_.push_back(first + k);
  }
  // The entries still open at the end are the next batch's open levels:
  // within the budget, the outermost and the deepest stay held.
  const std::size_t heldAtMost = HeldLevelsAtMost();
  for (std::size_t level = 0; level < open_.size(); ++level) {
    if (open_[level] >= first && (level == 0 || level + heldAtMost > open_.size()))
      needs[open_[level] - first].keep = true;
  }
  run_->Append(entries, parents);
  results_.resize(run_->Count());

  HoldAgain(needed);
  batch->held.reserve(levels_.size());
  batch->levelMoved = std::vector<std::atomic<bool>>(levels_.size());
  for (std::size_t level = 0; level < levels_.size(); ++level) {
    OpenLevel& open = levels_[level];
    const bool made = open.held.has_value();
    batch->held.push_back(std::move(open.held));
    const int refused = open.gone ? entry_outcome::kLevelGone : entry_outcome::kBelowRefused;
    batch->levels.push_back(
        {made ? &*batch->held.back() : nullptr, made ? platform::CreationResult{} : platform::CreationResult{refused}});
    batch->levelNames.push_back(made && needed[level] ? folders::LevelNames(run_->MadePath(open.entry))
                                                      : std::vector<std::string>());
  }

  // A level moved out of the target meanwhile gets nothing more: its entries
  // are refused as its folder missing, as below a link in its place.
  const auto make = std::make_shared<const parallel_creation::MakeEntry>(
      [run = run_, batch](std::size_t k, parallel_creation::Parent parent, bool hold, bool ahead,
                          std::optional<platform::HeldFolder>& held) {
        const parallel_creation::Parent gone{nullptr, {entry_outcome::kLevelGone}};
        if (const auto level = batch->heldParent[k]) {
          parent = batch->levels[*level];
          const std::vector<std::string>& names = batch->levelNames[*level];
          if (parent.folder != nullptr && !folders::StillReached(run->Base(), names, 0, names.size(), *parent.folder)) {
            batch->levelMoved[*level] = true;
            parent = gone;
          }
        } else if (const auto above = run->ParentOf(batch->first + k);
                   above && parent.folder == nullptr && batch->movedAway[*above - batch->first]) {
          parent = gone;
        }
        return run->Make(batch->first + k, parent, hold, ahead, held);
      });
  // Asked of a parent made in this batch before an entry is made in it.
  const auto stillInPlace = [run = run_, batch](std::size_t k, const platform::HeldFolder& held) {
    const std::vector<std::string> names = folders::LevelNames(run->MadePath(batch->first + k));
    if (folders::StillReached(run->Base(), names, 0, names.size(), held)) return true;
    batch->movedAway[k] = true;
    return false;
  };
  bool endedEarly = false;
  // Results come in the entries' order, as a run one folder at a time meets them.
  const auto take = [&](std::size_t k, const platform::CreationResult& result) {
    const std::size_t index = first + k;
    results_[index] = result;
    const std::size_t handled = handledBefore_ + handled_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (progress != nullptr && handled % platform::WorkProgress::kReportEvery == 0) progress->FoldersSoFar(handled);
    const int code = result.code;
    if (code == platform::creation_code::kCreated || code == entry_outcome::kBelowRefused) return true;
    endedEarly = true;
    if (code == entry_outcome::kAllTaken) {
      numbered_ = false;
      return false;
    }
    if (code == platform::creation_code::kPathNotFound && LossAlreadyTold(index, *batch)) {
      endedEarly = false;
      return true;
    }
    show_(RefusalMessage(result, run_->MadePath(index)));
    somethingFailed_ = true;
    if (EndsTheTarget(code, run_->MadePath(index))) {
      targetEnded_ = true;
      return false;
    }
    endedEarly = false;
    return true;
  };
  // What was made beyond the end ahead of time is taken back, through the folder it was made in.
  const auto takeBack = [&](std::size_t k, parallel_creation::Parent parent) {
    if (const auto level = batch->heldParent[k]) parent = batch->levels[*level];
    run_->TakeBack(first + k, parent);
  };
  // On a share every request goes to a worker, the window never waits on
  // one, and the folders in flight are many.
  const parallel_creation::Spread spread =
      run_->OnLocalDisk() ? parallel_creation::Spread::WhenSlow : parallel_creation::Spread::OnShare;
  parallel_creation::Outcome outcome =
      parallel_creation::Run(std::move(needs), make, take, takeBack, progress, spread, stillInPlace);
  // The run ended there as at a refusal; the paste meets it as any shortage of memory.
  if (outcome.outOfMemory) {
    ended_ = true;
    throw std::bad_alloc();
  }
  if (outcome.stopped) stopped_ = true;
  ended_ = endedEarly || outcome.stopped;
  if (ended_) return false;
  for (std::size_t level = 0; level < levels_.size(); ++level) {
    levels_[level].held = std::move(batch->held[level]);
    if (batch->levelMoved[level]) {
      levels_[level].gone = true;
      levels_[level].held.reset();
    }
  }
  KeepOpenLevels(first, outcome.kept);
  for (OpenLevel& level : levels_) {
    if (level.entry >= first && batch->movedAway[level.entry - first]) {
      level.gone = true;
      level.held.reset();
    }
  }
  return true;
}

bool ListedFolderMaker::MergeInto(PasteState& state) const {
  state.nextNumber = run_->Numbers();
  if (const auto target = run_->Base().Identity()) {
    auto known = std::find_if(state.madeInTargets.begin(), state.madeInTargets.end(),
                              [&](const PasteState::MadeInTarget& made) { return made.target == *target; });
    if (known == state.madeInTargets.end()) known = state.madeInTargets.insert(known, {*target, {}});
    known->names.merge(run_->MadeAtTopNames());
  }
  state.foldersHandled = handledBefore_ + Handled();
  std::size_t made = 0;
  std::size_t found = 0;
  for (std::size_t index = 0; index < Handled(); ++index) {
    if (results_[index].code != platform::creation_code::kCreated) continue;
    ++(run_->Entered(index) ? found : made);
  }
  state.foldersMadeUnder[state.currentTarget] += made;
  state.foldersMade += made;
  state.foldersFound += found;
  state.somethingFailed = state.somethingFailed || somethingFailed_;
  state.targetEnded = state.targetEnded || targetEnded_;
  state.stopped = state.stopped || stopped_;
  return numbered_;
}

bool HoldTargetBeside(PasteState& state, platform::WorkProgress* progress) {
  const auto held = request_beside::Await(progress, state.foldersHandled, [target = state.currentTarget] {
    auto folder = std::make_shared<platform::HeldFolder>(platform::HeldFolder::Named(target));
    const bool onLocalDisk = folder->OnLocalDisk();
    return std::pair(std::move(folder), onLocalDisk);
  });
  if (!held) {
    state.stopped = true;
    return false;
  }
  state.heldTarget = held->first;
  state.heldTargetOnLocalDisk = held->second;
  return true;
}

bool CreateListedFolders(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (!CheckTargetFolder(state.currentTarget, dialogs)) return false;
  if (!HoldTargetBeside(state, progress)) return true;
  ListedFolderMaker maker(state, [&](const std::string& message) { dialogs.ShowMessage(message); });
  maker.MakeBatch(state.structureList, progress);
  return maker.MergeInto(state);
}

}  // namespace create
