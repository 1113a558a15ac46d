#include "Make/target_run.h"

#include "platform/path_syntax.h"

namespace paste {
namespace {

// The numbering counter is a 16-bit number: " (32767)" is the last name tried.
constexpr int kMaxNumber = 32767;

}  // namespace

TargetRun::TargetRun(const std::string& target, const std::vector<std::string>& entries,
                     std::unordered_map<std::string, int>& nextNumber)
    : target_(target), entries_(entries), nextNumber_(nextNumber), maker_(target) {}

platform::CreationResult TargetRun::Make(std::size_t index, parallel_creation::Parent parent, bool hold,
                                         std::optional<platform::HeldFolder>& held,
                                         const std::optional<std::size_t>& parentEntry) {
  if (parent.result.code != platform::creation_code::kCreated) return {entry_outcome::kBelowRefused};
  const std::string& entry = entries_[index];
  const std::size_t parentLength = parentEntry ? entries_[*parentEntry].size() : 0;
  const std::string_view rest = std::string_view(entry).substr(parentLength);
  std::string& relative = made_[index];
  static const std::string kNone;
  const std::string& parentMade = parentEntry ? made_[*parentEntry] : kNone;
  relative.reserve(parentMade.size() + rest.size());
  relative.append(parentMade).append(rest);
  const platform::HeldFolder& start = parent.folder != nullptr ? *parent.folder : maker_.Base();
  // Usually one level below the parent entry; levels not listed are gone through.
  std::vector<std::string> names;
  std::optional<platform::HeldFolder> through;
  if (rest.size() > 1 && rest.find(platform::kSeparator, 1) == std::string_view::npos) {
    names.emplace_back(rest.substr(1));
  } else {
    names = folders::LevelNames(std::string(rest));
    if (names.empty()) return {platform::creation_code::kAlreadyExists};
    if (names.size() > 1) through = folders::HoldThrough(start, names, 0, names.size() - 1);
  }
  const platform::HeldFolder& folder = through ? *through : start;
  const std::string& name = names.back();
  std::string madeName;
  std::unique_lock<std::mutex> inTarget;
  if (&folder == &maker_.Base()) inTarget = std::unique_lock(top_);
  platform::CreationResult result = Attempt(folder, relative, name);
  if (result.code == platform::creation_code::kAlreadyExists) result = MakeNumbered(folder, relative, name, madeName);
  if (madeName.empty()) madeName = name;
  if (inTarget && result.code == platform::creation_code::kCreated) madeAtTop_.insert(madeName);
  if (hold && result.code == platform::creation_code::kCreated) held = folder.Below(madeName);
  return result;
}

bool TargetRun::MadeAtTop(const std::string& name) {
  std::lock_guard lock(top_);
  return madeAtTop_.count(name) != 0;
}

platform::CreationResult TargetRun::Attempt(const platform::HeldFolder& folder, const std::string& relative,
                                            const std::string& name) const {
  if (target_.size() + relative.size() > platform::kPathLimit) return {platform::creation_code::kNameTooLong};
  return folder.MakeBelow(name);
}

// Tries " (n)" while the name is taken, from the first number not yet found
// taken in this run; any other refusal ends the search at once, since
// further numbers cannot help.
platform::CreationResult TargetRun::MakeNumbered(const platform::HeldFolder& folder, std::string& relative,
                                                 const std::string& name, std::string& madeName) {
  std::lock_guard lock(numbering_);
  int& next = nextNumber_.try_emplace(target_ + relative, 1).first->second;
  const std::string taken = relative;
  for (; next <= kMaxNumber; ++next) {
    const std::string suffix = " (" + std::to_string(next) + ")";
    madeName = name + suffix;
    relative = taken + suffix;
    const platform::CreationResult result = Attempt(folder, relative, madeName);
    if (result.code == platform::creation_code::kCreated) ++next;
    if (result.code != platform::creation_code::kAlreadyExists) return result;
  }
  return {entry_outcome::kAllTaken};
}

}  // namespace paste
