#include "Make/listed_folders.h"

#include "Make/create_messages.h"
#include "platform/path_syntax.h"
#include "shared/path_routines.h"

namespace paste {
namespace {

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
      run_(state.currentTarget, entries_, state.nextNumber) {}

// The entries above the first one of a batch were made by earlier batches:
// each is held again, below the one above it, never through a link.
std::vector<std::optional<platform::HeldFolder>> ListedFolderMaker::HoldOpenEntries() const {
  std::vector<std::optional<platform::HeldFolder>> held(open_.size());
  for (std::size_t level = 0; level < open_.size(); ++level) {
    const std::size_t entry = open_[level];
    if (results_[entry].code != platform::creation_code::kCreated) break;
    const platform::HeldFolder& above = level == 0 ? run_.base() : *held[level - 1];
    const std::size_t aboveLength = level == 0 ? 0 : run_.MadePath(open_[level - 1]).size();
    const std::vector<std::string> names = folders::LevelNames(run_.MadePath(entry).substr(aboveLength));
    held[level] = folders::HoldThrough(above, names, 0, names.size());
  }
  return held;
}

bool ListedFolderMaker::MakeBatch(std::vector<std::string>& entries, platform::WorkProgress* progress) {
  if (ended_) return false;
  const std::size_t first = entries_.size();
  const std::vector<std::optional<platform::HeldFolder>> openHeld = HoldOpenEntries();
  const std::vector<std::size_t> openBefore = open_;
  for (std::string& entry : entries) entries_.push_back(std::move(entry));
  entries.clear();
  run_.Extend(entries_.size());
  results_.resize(entries_.size());

  // Entries come parents first: each is made in the folder of the nearest
  // earlier entry above it, or directly in the target. Within the batch that
  // is a dependency of the creation; before it, one of the held entries.
  // Twins but for case within the batch are made in plan order.
  std::vector<parallel_creation::Needs> needs;
  const auto local = [first](std::optional<std::size_t> entry) {
    return entry && *entry >= first ? std::optional(*entry - first) : std::nullopt;
  };
  std::vector<std::optional<std::size_t>> heldParent(entries_.size() - first);
  for (std::size_t i = first; i < entries_.size(); ++i) {
    while (!open_.empty() && !IsBelow(entries_[i], entries_[open_.back()])) open_.pop_back();
    const std::optional<std::size_t> parent = open_.empty() ? std::nullopt : std::optional(open_.back());
    parents_.push_back(parent);
    needs.push_back({local(parent), local(twins_.Add(entries_[i]))});
    if (parent && *parent < first) heldParent[i - first] = open_.size() - 1;
    open_.push_back(i);
  }

  const auto make = [&](std::size_t local, parallel_creation::Parent parent, bool hold,
                        std::optional<platform::HeldFolder>& held) {
    const std::size_t index = first + local;
    if (const std::optional<std::size_t> level = heldParent[local]) {
      const auto& folder = openHeld[*level];
      parent = {folder ? &*folder : nullptr,
                folder ? results_[openBefore[*level]] : platform::CreationResult{entry_outcome::kBelowRefused}};
    }
    return run_.Make(index, parent, hold, held, parents_[index]);
  };
  bool endedEarly = false;
  // Results come in the entries' order, as a run one folder at a time meets them.
  const auto take = [&](std::size_t local, const platform::CreationResult& result) {
    const std::size_t index = first + local;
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
    show_(RefusalMessage(result, run_.MadePath(index)));
    somethingFailed_ = true;
    if (EndsTheTarget(code, run_.MadePath(index))) {
      targetEnded_ = true;
      return false;
    }
    endedEarly = false;
    return true;
  };
  const parallel_creation::Outcome outcome = parallel_creation::Run(needs, make, take, progress);
  if (outcome.stopped) stopped_ = true;
  ended_ = endedEarly || outcome.stopped;
  if (ended_) {
    // What was made beyond the end ahead of time is taken back, deepest first.
    for (std::size_t i = needs.size(); i-- > outcome.taken;) {
      if (outcome.madeLate[i]) run_.Remove(first + i);
    }
  }
  return !ended_;
}

bool ListedFolderMaker::MergeInto(PasteState& state) const {
  state.foldersHandled = handledBefore_ + Handled();
  state.somethingFailed = state.somethingFailed || somethingFailed_;
  state.targetEnded = state.targetEnded || targetEnded_;
  state.stopped = state.stopped || stopped_;
  return numbered_;
}

bool CreateListedFolders(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (!CheckTargetFolder(state.currentTarget, dialogs)) return false;
  ListedFolderMaker maker(state, [&](const std::string& message) { dialogs.ShowMessage(message); });
  maker.MakeBatch(state.structureList, progress);
  return maker.MergeInto(state);
}

}  // namespace paste
