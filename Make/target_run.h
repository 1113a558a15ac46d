#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "shared/folder_tree_maker.h"
#include "shared/parallel_creation.h"

namespace paste {

// Outcomes of an entry beside the creation codes (clear of kOther).
namespace entry_outcome {
inline constexpr int kBelowRefused = -2;  // its folder was refused: a consequence, not news
inline constexpr int kAllTaken = -3;      // the name and every number were taken
}  // namespace entry_outcome

// One target's entries as they are made, shared with the worker threads of
// the creation. Entries are added at the end between runs, never during one.
class TargetRun {
 public:
  TargetRun(const std::string& target, const std::vector<std::string>& entries,
            std::unordered_map<std::string, int>& nextNumber);

  // Room for the made paths of every entry added so far.
  void Extend(std::size_t entries) { made_.resize(entries); }

  // Makes entry `index` in `parent` (the target itself when parent.folder is
  // null); `parentEntry` is the entry that folder belongs to. The made path
  // below the target follows the parent's numbered name and is numbered
  // itself when taken.
  platform::CreationResult Make(std::size_t index, parallel_creation::Parent parent, bool hold,
                                std::optional<platform::HeldFolder>& held,
                                const std::optional<std::size_t>& parentEntry);

  // Did this run make folder `name` directly in the target? A walk that
  // meets the target leaves such a folder out, as if it had not been made yet.
  bool MadeAtTop(const std::string& name);

  const std::string& MadePath(std::size_t index) const { return made_[index]; }
  void Remove(std::size_t index) { maker_.Remove(made_[index]); }
  const platform::HeldFolder& Base() const { return maker_.Base(); }

 private:
  platform::CreationResult Attempt(const platform::HeldFolder& folder, const std::string& relative,
                                   const std::string& name) const;
  platform::CreationResult MakeNumbered(const platform::HeldFolder& folder, std::string& relative,
                                        const std::string& name, std::string& madeName);

  const std::string& target_;
  const std::vector<std::string>& entries_;
  std::unordered_map<std::string, int>& nextNumber_;
  folders::FolderTreeMaker maker_;
  std::vector<std::string> made_;
  std::mutex numbering_;
  std::mutex top_;  // held from making a folder in the target until it is recorded
  std::unordered_set<std::string> madeAtTop_;
};

}  // namespace paste
