#include "Make/listed_folders.h"

#include <mutex>
#include <optional>
#include <vector>

#include "Make/create_messages.h"
#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "shared/folder_tree_maker.h"
#include "shared/parallel_creation.h"
#include "shared/path_routines.h"

namespace listed_folders {
namespace {

// The numbering counter is a 16-bit number: " (32767)" is the last name tried.
constexpr int kMaxNumber = 32767;
// Outcomes of an entry beside the creation codes (clear of kOther).
constexpr int kBelowRefused = -2;  // its folder was refused: a consequence, not news
constexpr int kAllTaken = -3;      // the name and every number were taken

bool IsBelow(const std::string& entry, const std::string& top) {
  return entry.size() > top.size() && path::IsSameOrBelow(entry, top);
}

// Entries come parents first: each is made in the folder of the nearest
// earlier entry above it, or directly in the target.
std::vector<std::optional<std::size_t>> ParentEntries(const std::vector<std::string>& entries) {
  std::vector<std::optional<std::size_t>> parents;
  std::vector<std::size_t> open;  // the entries above the current one
  for (std::size_t i = 0; i < entries.size(); ++i) {
    while (!open.empty() && !IsBelow(entries[i], entries[open.back()])) open.pop_back();
    parents.push_back(open.empty() ? std::nullopt : std::optional<std::size_t>(open.back()));
    open.push_back(i);
  }
  return parents;
}

// One target's entries as they are made, shared with the worker threads.
class TargetRun {
 public:
  TargetRun(PasteState& state) : state_(state), maker_(state.currentTarget), made_(state.structureList.size()) {}

  // Makes entry `index`; made_[index] gets its path below the target as made
  // or refused: under its parent's numbered name, numbered itself when taken.
  platform::CreationResult Make(std::size_t index, parallel_creation::Parent parent, bool hold,
                                std::optional<platform::HeldFolder>& held,
                                const std::optional<std::size_t>& parentEntry) {
    if (parent.result.code != platform::creation_code::kCreated) return {kBelowRefused};
    const std::string& entry = state_.structureList[index];
    const std::size_t parentLength = parentEntry ? state_.structureList[*parentEntry].size() : 0;
    const std::string_view rest = std::string_view(entry).substr(parentLength);
    std::string& relative = made_[index];
    static const std::string kNone;
    const std::string& parentMade = parentEntry ? made_[*parentEntry] : kNone;
    relative.reserve(parentMade.size() + rest.size());
    relative.append(parentMade).append(rest);
    const platform::HeldFolder& start = parent.folder != nullptr ? *parent.folder : maker_.base();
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
    platform::CreationResult result = Attempt(folder, relative, name);
    if (result.code == platform::creation_code::kAlreadyExists) result = MakeNumbered(folder, relative, name, madeName);
    if (madeName.empty()) madeName = name;
    if (hold && result.code == platform::creation_code::kCreated) held = folder.Below(madeName);
    return result;
  }

  const std::string& MadePath(std::size_t index) const { return made_[index]; }
  void Remove(std::size_t index) { maker_.Remove(made_[index]); }

 private:
  platform::CreationResult Attempt(const platform::HeldFolder& folder, const std::string& relative,
                                   const std::string& name) const {
    if (state_.currentTarget.size() + relative.size() > platform::kPathLimit)
      return {platform::creation_code::kNameTooLong};
    return folder.MakeBelow(name);
  }

  // Tries " (n)" while the name is taken, from the first number not yet found
  // taken in this run; any other refusal ends the search at once, since
  // further numbers cannot help.
  platform::CreationResult MakeNumbered(const platform::HeldFolder& folder, std::string& relative,
                                        const std::string& name, std::string& madeName) {
    std::lock_guard lock(numbering_);
    int& next = state_.nextNumber.try_emplace(state_.currentTarget + relative, 1).first->second;
    const std::string taken = relative;
    for (; next <= kMaxNumber; ++next) {
      const std::string suffix = " (" + std::to_string(next) + ")";
      madeName = name + suffix;
      relative = taken + suffix;
      const platform::CreationResult result = Attempt(folder, relative, madeName);
      if (result.code == platform::creation_code::kCreated) ++next;
      if (result.code != platform::creation_code::kAlreadyExists) return result;
    }
    return {kAllTaken};
  }

  PasteState& state_;
  folders::FolderTreeMaker maker_;
  std::vector<std::string> made_;
  std::mutex numbering_;
};

// A refusal that every later entry under the target would meet as well.
bool EndsTheTarget(int code, const std::string& relative) {
  const bool topEntry = relative.find(platform::kSeparator, 1) == std::string::npos;
  return code == platform::creation_code::kWriteProtected || code == platform::creation_code::kDiskFull ||
         (topEntry && code == platform::creation_code::kPathNotFound);
}

void ReportRefusal(const platform::CreationResult& result, const std::string& relative,
                   platform::UserDialogs& dialogs) {
  const std::string lineBreak(platform::kLineBreak);
  switch (result.code) {
    case platform::creation_code::kPathNotFound:
      dialogs.ShowMessage(create_message::kParentMissing + lineBreak + relative);
      break;
    case platform::creation_code::kNameTooLong:
      dialogs.ShowMessage(create_message::kNameTooLong + lineBreak + relative);
      break;
    default:
      dialogs.ShowMessage(std::to_string(result.ShownNumber()));
  }
}

}  // namespace
}  // namespace listed_folders

namespace paste {

bool CheckTargetFolder(const std::string& target, platform::UserDialogs& dialogs) {
  if (!target.empty()) return true;
  dialogs.ShowMessage(create_message::kSelectTarget);
  return false;
}

bool CreateListedFolders(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  using namespace listed_folders;
  if (!CheckTargetFolder(state.currentTarget, dialogs)) return false;
  const std::vector<std::optional<std::size_t>> parents = ParentEntries(state.structureList);
  TargetRun run(state);
  const auto make = [&](std::size_t index, parallel_creation::Parent parent, bool hold,
                        std::optional<platform::HeldFolder>& held) {
    return run.Make(index, parent, hold, held, parents[index]);
  };
  bool numbered = true;
  bool endedEarly = false;
  // Results come in the entries' order, as a run one folder at a time meets them.
  const auto take = [&](std::size_t index, const platform::CreationResult& result) {
    const int code = result.code;
    if (progress != nullptr && ++state.foldersHandled % platform::WorkProgress::kReportEvery == 0)
      progress->FoldersSoFar(state.foldersHandled);
    if (code == platform::creation_code::kCreated || code == kBelowRefused) return true;
    endedEarly = true;
    if (code == kAllTaken) {
      numbered = false;
      return false;
    }
    ReportRefusal(result, run.MadePath(index), dialogs);
    state.somethingFailed = true;
    if (EndsTheTarget(code, run.MadePath(index))) {
      state.targetEnded = true;
      return false;
    }
    endedEarly = false;
    return true;
  };
  const parallel_creation::Outcome outcome = parallel_creation::Run(parents, make, take, progress);
  state.stopped = outcome.stopped;
  if (endedEarly || outcome.stopped) {
    // What was made beyond the end ahead of time is taken back, deepest first.
    for (std::size_t i = state.structureList.size(); i-- > outcome.taken;) {
      if (outcome.madeLate[i]) run.Remove(i);
    }
  }
  state.structureList.clear();
  return numbered;
}

}  // namespace paste
