#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Make/paste_state.h"
#include "Make/target_run.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/making/case_twins.h"

namespace create {

// False, after its message, when no target path is given.
bool CheckTargetFolder(const std::string& target, platform::UserDialogs& dialogs);

// Opens the current target for its pair's making (heldTarget), with where it
// lies: on a share both may wait, so beside the calling thread, which tells
// the progress meanwhile. False, with `stopped`, when the user stopped the wait.
bool HoldTargetBeside(PasteState& state, platform::WorkProgress* progress);

// Makes one pair's entries under the current target, handed over in plan
// order a batch at a time, each level relative to its parent without
// following links. A name that is taken gets the first free " (n)"
// (counting on from the numbers this run found taken) and everything below
// it follows it there. Another refusal is reported once and what lies below
// it is skipped; one that every later entry would meet (full disk, read-only
// file system, the target gone) ends the target. A level moved or renamed
// meanwhile, no longer reached from the target where it was made, gets
// nothing more, as a link in its place: its loss is reported once, with all
// that lies below it, in whichever batch. A stop asked through the
// progress ends the pair at the next entry; what was made ahead of the end
// is taken back.
class ListedFolderMaker {
 public:
  using ShowMessage = std::function<void(const std::string& message)>;
  // Reads the current target, the numbering and the count so far from
  // `state`, and writes nothing to it before MergeInto. `show` gives a
  // refusal's message, on the thread that calls MakeBatch.
  ListedFolderMaker(PasteState& state, ShowMessage show);

  // Makes the next entries of the pair (taken from `entries`); false once
  // the pair has ended, after which nothing more is made.
  bool MakeBatch(std::vector<std::string>& entries, platform::WorkProgress* progress);

  // The target, held since the start.
  const platform::HeldFolder& Target() const { return run_->Base(); }
  bool TargetOnLocalDisk() const { return run_->OnLocalDisk(); }
  bool MadeInTarget(const std::string& name) { return run_->MadeAtTop(name); }

  // Folders of this pair handled so far; read from any thread.
  std::size_t Handled() const { return handled_.load(std::memory_order_relaxed); }

  // Puts what the pair came to into `state`; false when no numbered name could be made.
  bool MergeInto(PasteState& state) const;

 private:
  // An entry above the next one, made by an earlier batch: held from one
  // batch to the next, so that what follows goes where it went, even when
  // a level is renamed or swapped for a link meanwhile.
  struct OpenLevel {
    std::size_t entry;
    std::optional<platform::HeldFolder> held;
    bool gone = false;  // no longer found where it was made: nothing more goes into it
  };
  // What the batch's workers read of the open levels.
  struct BatchParents;

  void HoldAgain(const std::vector<bool>& needed);
  // Whether entry `index`, refused as its folder was missing, was to be made
  // in a level moved away whose loss was told already, in this batch or an
  // earlier one; a loss not told yet counts as told from now on.
  bool LossAlreadyTold(std::size_t index, const BatchParents& batch);
  // The made path's outermost level that is no longer reached from the
  // target, never through a link; the path itself when all of it is.
  std::string OutermostLost(const std::string& made) const;
  void KeepOpenLevels(std::size_t first, std::vector<std::optional<platform::HeldFolder>>& kept);

  const std::size_t handledBefore_;
  const ShowMessage show_;
  std::shared_ptr<TargetRun> run_;
  std::vector<platform::CreationResult> results_;
  std::vector<std::size_t> open_;  // the entries above the last one, outermost first
  std::vector<OpenLevel> levels_;  // the same at the start of a batch
  // The made paths of levels found moved away and told: one box for each
  // moved subtree, however many batches its entries come in.
  std::vector<std::string> lossesTold_;
  folders::CaseTwins twins_;
  std::atomic<std::size_t> handled_{0};
  bool ended_ = false;
  bool somethingFailed_ = false;
  bool targetEnded_ = false;
  bool stopped_ = false;
  bool numbered_ = true;
};

// Makes every entry of structureList as one batch on the calling thread and
// clears it; false when no target is given (after its message) or no
// numbered name could be made. The count of folders made in this run
// (foldersHandled) goes on across pairs for the progress reports.
bool CreateListedFolders(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr);

}  // namespace create
