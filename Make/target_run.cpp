#include "Make/target_run.h"

#include "platform/path_syntax.h"
#include "shared/making/held_levels.h"
#include "shared/making/serial_folders.h"
#include "shared/names/numbered_names.h"

namespace create {

TargetRun::TargetRun(std::string target, std::unordered_map<std::string, int> nextNumber, bool fillIn)
    : target_(std::move(target)),
      base_(platform::HeldFolder::Named(target_)),
      fillIn_(fillIn),
      nextNumber_(std::move(nextNumber)),
      onLocalDisk_(base_.OnLocalDisk()) {}

TargetRun::TargetRun(std::string target, std::unordered_map<std::string, int> nextNumber, bool fillIn,
                     platform::HeldFolder base, bool onLocalDisk)
    : target_(std::move(target)),
      base_(std::move(base)),
      fillIn_(fillIn),
      nextNumber_(std::move(nextNumber)),
      onLocalDisk_(onLocalDisk) {}

void TargetRun::Append(std::vector<std::string>& entries, const std::vector<std::optional<std::size_t>>& parents) {
  for (std::string& entry : entries) entries_.push_back(std::move(entry));
  entries.clear();
  parents_.insert(parents_.end(), parents.begin(), parents.end());
  made_.resize(entries_.size());
  identities_.resize(entries_.size());
  entered_.resize(entries_.size());
}

// Usually one level below the parent entry; levels not listed are gone
// through. `name` is the last level, as the entry names it.
const platform::HeldFolder& TargetRun::FolderOf(std::size_t index, parallel_creation::Parent parent,
                                                std::optional<platform::HeldFolder>& through, std::string& name) const {
  const std::size_t parentLength = parents_[index] ? entries_[*parents_[index]].size() : 0;
  const std::string_view rest = std::string_view(entries_[index]).substr(parentLength);
  const platform::HeldFolder& start = parent.folder != nullptr ? *parent.folder : base_;
  // The usual case: "/A/B" with parent "/A" leaves "/B", so the name is "B" and no further level
  // has to be opened.
  if (rest.size() > 1 && rest.find(platform::kSeparator, 1) == std::string_view::npos) {
    name = rest.substr(1);
    return start;
  }
  const std::vector<std::string> names = folders::LevelNames(std::string(rest));
  // `name` stays empty here, and Make answers that with kAlreadyExists.
  if (names.empty()) return start;
  name = names.back();
  if (names.size() > 1) through = folders::HoldThrough(start, names, 0, names.size() - 1);
  return through ? *through : start;
}

platform::CreationResult TargetRun::Make(std::size_t index, parallel_creation::Parent parent, bool hold, bool ahead,
                                         std::optional<platform::HeldFolder>& held) {
  entered_[index] = 0;
  const int above = parent.result.code;
  if (above != platform::creation_code::kCreated && above != entry_outcome::kLevelGone)
    return {entry_outcome::kBelowRefused};
  const std::size_t parentLength = parents_[index] ? entries_[*parents_[index]].size() : 0;
  const std::string_view rest = std::string_view(entries_[index]).substr(parentLength);
  std::string& relative = made_[index];
  static const std::string kNone;
  const std::string& parentMade = parents_[index] ? made_[*parents_[index]] : kNone;
  relative.reserve(parentMade.size() + rest.size());
  relative.append(parentMade).append(rest);
  if (above == entry_outcome::kLevelGone) return {platform::creation_code::kPathNotFound};
  std::optional<platform::HeldFolder> through;
  std::string name;
  const platform::HeldFolder& folder = FolderOf(index, parent, through, name);
  if (name.empty()) return {platform::creation_code::kAlreadyExists};
  std::string madeName;
  std::unique_lock<std::mutex> inTarget;
  if (&folder == &base_) inTarget = std::unique_lock(top_);
  // An entry made ahead may be taken back, one held may be held again later: both by identity.
  platform::FolderIdentity* identity = ahead || hold ? &identities_[index] : nullptr;
  const bool serialEntry = !serialEntries_ || (index < serialEntries_->size() && (*serialEntries_)[index]);
  if (const auto serial = serialEntry ? serial_folders::SerialOf(name) : std::nullopt;
      serial && relative.ends_with(name)) {
    // Always a new folder, numbered in the folder as it is now; what lies
    // below follows the name it was made under.
    if (target_.size() + relative.size() > platform::kPathLimit) return {platform::creation_code::kNameTooLong};
    const platform::CreationResult made = serial_folders::MakeSerial(folder, *serial, madeName, identity);
    if (made.code != platform::creation_code::kCreated) return made;
    relative.replace(relative.size() - name.size(), name.size(), madeName);
    if (inTarget) NoteMadeAtTop(madeName);
    if (hold) held = folder.Below(madeName);
    return made;
  }
  platform::CreationResult result = Attempt(folder, relative, name, identity);
  if (fillIn_ && result.code == platform::creation_code::kAlreadyExists) {
    // Opened without following a link: a link or a file there is numbered past as before.
    platform::HeldFolder existing = folder.Below(name);
    if (existing.Result().code == platform::creation_code::kCreated) {
      entered_[index] = 1;
      if (identity != nullptr) *identity = existing.Identity().value_or(platform::FolderIdentity{});
      if (hold) held = std::move(existing);
      return {};
    }
  }
  if (result.code == platform::creation_code::kAlreadyExists)
    result = MakeNumbered(folder, relative, name, madeName, identity);
  if (madeName.empty()) madeName = name;
  if (inTarget && result.code == platform::creation_code::kCreated) NoteMadeAtTop(madeName);
  if (hold && result.code == platform::creation_code::kCreated) held = folder.Below(madeName);
  return result;
}

void TargetRun::TakeBack(std::size_t index, parallel_creation::Parent parent) const {
  // A folder found existing is not the run's to remove.
  if (entered_[index] != 0) return;
  std::optional<platform::HeldFolder> through;
  std::string name;
  const platform::HeldFolder& folder = FolderOf(index, parent, through, name);
  // The name it was made under: its own or a numbered one.
  const std::string& made = made_[index];
  folder.RemoveBelow(made.substr(made.rfind(platform::kSeparator) + 1), identities_[index]);
}

void TargetRun::NoteMadeAtTop(const std::string& name) {
  std::lock_guard lock(names_);
  madeAtTop_.insert(name);
}

bool TargetRun::MadeAtTop(const std::string& name) {
  // Waits for a folder being made in the target to be noted.
  std::lock_guard lock(top_);
  std::lock_guard names(names_);
  return madeAtTop_.count(name) != 0;
}

std::unordered_set<std::string> TargetRun::MadeAtTopNames() {
  std::lock_guard lock(names_);
  return madeAtTop_;
}

std::unordered_map<std::string, int> TargetRun::Numbers() {
  std::lock_guard lock(numbering_);
  return nextNumber_;
}

platform::CreationResult TargetRun::Attempt(const platform::HeldFolder& folder, const std::string& relative,
                                            const std::string& name, platform::FolderIdentity* identity) {
  // Checked again for each numbered name, because the suffix lengthens the path.
  if (target_.size() + relative.size() > platform::kPathLimit) return {platform::creation_code::kNameTooLong};
  return folder.MakeBelow(name, identity);
}

// Tries " (n)" while the name is taken, from the first number not yet found
// taken in this run; any other refusal ends the search at once, since
// further numbers cannot help.
platform::CreationResult TargetRun::MakeNumbered(const platform::HeldFolder& folder, std::string& relative,
                                                 const std::string& name, std::string& madeName,
                                                 platform::FolderIdentity* identity) {
  std::lock_guard lock(numbering_);
  int& next = nextNumber_.try_emplace(target_ + relative, 1).first->second;
  const std::string taken = relative;
  for (; next <= numbered_names::kMaxNumber; ++next) {
    madeName = numbered_names::Numbered(name, next);
    relative = numbered_names::Numbered(taken, next);
    const platform::CreationResult result = Attempt(folder, relative, madeName, identity);
    if (result.code == platform::creation_code::kCreated) ++next;
    if (result.code != platform::creation_code::kAlreadyExists) return result;
  }
  return {entry_outcome::kAllTaken};
}

}  // namespace create
