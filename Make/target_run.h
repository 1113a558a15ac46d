#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "shared/making/parallel_creation.h"

namespace create {

// Outcomes of an entry beside the creation codes (clear of kOther).
namespace entry_outcome {
inline constexpr int kBelowRefused = -2;  // its folder was refused: a consequence, not news
inline constexpr int kAllTaken = -3;      // the name and every number were taken
// Given as the parent's result: the folder it is made in is no longer where
// it was made; the entry reports its folder missing.
inline constexpr int kLevelGone = -4;
}  // namespace entry_outcome

// One target's entries as they are made, shared with the worker threads of
// the creation, which may outlive the pair after a stop: it owns all they
// touch. Entries are added at the end between runs, never during one.
class TargetRun {
 public:
  // With `fillIn`, a taken name that is a folder (not a link, not a file) is
  // entered instead of numbered.
  TargetRun(std::string target, std::unordered_map<std::string, int> nextNumber, bool fillIn = false);
  // The same with the target held already, and where it lies: both may wait
  // on a share, so they may have been had beside the calling thread.
  TargetRun(std::string target, std::unordered_map<std::string, int> nextNumber, bool fillIn, platform::HeldFolder base,
            bool onLocalDisk);

  // Before the first entry: by entry, its last name holds {連番:N} (as
  // planned) and is numbered when it is made; the others are made as named.
  // Unknown, each filled name that reads so is numbered.
  void NumberSerials(std::optional<std::vector<bool>> serialEntries) { serialEntries_ = std::move(serialEntries); }

  // Adds entries, each with the earlier entry it is made in.
  void Append(std::vector<std::string>& entries, const std::vector<std::optional<std::size_t>>& parents);
  std::size_t Count() const { return entries_.size(); }
  const std::string& EntryAt(std::size_t index) const { return entries_[index]; }
  const std::optional<std::size_t>& ParentOf(std::size_t index) const { return parents_[index]; }

  // Makes entry `index` in `parent` (the target itself when parent.folder is
  // null). The made path below the target follows the parent's numbered name
  // and is numbered itself when taken.
  platform::CreationResult Make(std::size_t index, parallel_creation::Parent parent, bool hold, bool ahead,
                                std::optional<platform::HeldFolder>& held);

  // Removes what entry `index` made in `parent`, while it is the folder made.
  void TakeBack(std::size_t index, parallel_creation::Parent parent) const;

  // Did this run make folder `name` directly in the target? A walk that
  // meets the target leaves such a folder out, as if it had not been made yet.
  bool MadeAtTop(const std::string& name);
  // Every folder this run made directly in the target.
  std::unordered_set<std::string> MadeAtTopNames();

  const std::string& MadePath(std::size_t index) const { return made_[index]; }
  const platform::FolderIdentity& MadeIdentity(std::size_t index) const { return identities_[index]; }
  // Entry `index` found its folder existing and entered it: nothing was made.
  bool Entered(std::size_t index) const { return entered_[index] != 0; }
  const platform::HeldFolder& Base() const { return base_; }
  // The target is on a disk of this machine, not a share: asked once.
  bool OnLocalDisk() const { return onLocalDisk_; }
  // The numbering as it has come so far.
  std::unordered_map<std::string, int> Numbers();

 private:
  const platform::HeldFolder& FolderOf(std::size_t index, parallel_creation::Parent parent,
                                       std::optional<platform::HeldFolder>& through, std::string& name) const;
  void NoteMadeAtTop(const std::string& name);
  platform::CreationResult Attempt(const platform::HeldFolder& folder, const std::string& relative,
                                   const std::string& name, platform::FolderIdentity* identity);
  platform::CreationResult MakeNumbered(const platform::HeldFolder& folder, std::string& relative,
                                        const std::string& name, std::string& madeName,
                                        platform::FolderIdentity* identity);

  const std::string target_;
  platform::HeldFolder base_;
  std::vector<std::string> entries_;
  std::vector<std::optional<std::size_t>> parents_;
  std::vector<std::string> made_;
  std::vector<platform::FolderIdentity> identities_;
  const bool fillIn_;
  std::vector<char> entered_;  // each written by the one thread that makes the entry
  std::optional<std::vector<bool>> serialEntries_;
  std::mutex numbering_;
  std::unordered_map<std::string, int> nextNumber_;
  std::mutex top_;  // held from making a folder in the target until it is recorded
  // Held only to read or note a name: a request that does not answer, made
  // under top_, keeps nobody from the names once the run has ended.
  std::mutex names_;
  std::unordered_set<std::string> madeAtTop_;
  bool onLocalDisk_ = false;
};

}  // namespace create
