#include "EXE/plan/creation_run.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "EXE/plan/branchwick_messages.h"
#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "shared/case_twins.h"
#include "shared/folder_tree_maker.h"
#include "shared/parallel_creation.h"
#include "shared/path_levels.h"

namespace plan {
namespace {

std::string WithLineBreak(const std::string& first, const std::string& second) {
  return first + std::string(platform::kLineBreak) + second;
}

// The message for a failed creation of `entry`.
std::string FailureMessage(const platform::CreationResult& result, const std::string& entry) {
  switch (result.code) {
    case platform::creation_code::kPathNotFound:
      return branchwick_message::kParentMissing;
    case platform::creation_code::kAlreadyExists:
      return WithLineBreak(branchwick_message::kAlreadyExists, entry);
    case platform::creation_code::kNameTooLong:
      return WithLineBreak(branchwick_message::kNameTooLong, entry);
    default:
      return std::to_string(result.ShownNumber());
  }
}

// Each entry's level names, and the latest earlier entry whose folder is the
// entry's own or the deepest one above it: the entry is made after it, and
// after its latest earlier twin but for case.
struct PlannedLevels {
  std::vector<std::vector<std::string>> names;
  std::vector<parallel_creation::Needs> needs;
};

PlannedLevels PlanLevels(const PlanList& list) {
  PlannedLevels planned;
  std::unordered_map<std::string, std::size_t> latest;  // levels joined by the separator
  folders::CaseTwins twins;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    std::vector<std::string> names = folders::LevelNames(list.TextAt(i));
    std::vector<std::string> keys(names.size());
    for (std::size_t level = 0; level < names.size(); ++level)
      keys[level] = (level == 0 ? std::string() : keys[level - 1] + platform::kSeparator) + names[level];
    std::optional<std::size_t> dependency;
    for (std::size_t level = names.size(); level-- > 0 && !dependency;) {
      const auto found = latest.find(keys[level]);
      if (found != latest.end()) dependency = found->second;
    }
    if (!keys.empty()) latest[keys.back()] = i;
    planned.names.push_back(std::move(names));
    planned.needs.push_back({dependency, twins.Add(list.TextAt(i))});
  }
  return planned;
}

// Makes one entry below the destination as the run one at a time would: in
// the folder of the entry it depends on when that is its parent or above it.
platform::CreationResult MakeEntry(const std::vector<std::string>& names, std::size_t dependencyLevels,
                                   const folders::FolderTreeMaker& maker, std::size_t fullLength,
                                   parallel_creation::Parent parent, bool hold,
                                   std::optional<platform::HeldFolder>& made) {
  if (parent.result.code != platform::creation_code::kCreated) return parent.result;
  if (fullLength > platform::kPathLimit) return {platform::creation_code::kNameTooLong};
  if (names.empty()) {
    return maker.base().result().code == platform::creation_code::kCreated
               ? platform::CreationResult{platform::creation_code::kAlreadyExists}
               : maker.base().result();
  }
  // The same folder twice, or a dependency not held: from the destination down.
  std::size_t from = dependencyLevels;
  const platform::HeldFolder* start = parent.folder;
  if (start == nullptr || from >= names.size()) {
    start = &maker.base();
    from = 0;
  }
  std::optional<platform::HeldFolder> through;
  if (from + 1 < names.size()) through = folders::HoldThrough(*start, names, from, names.size() - 1);
  const platform::HeldFolder& folder = through ? *through : *start;
  const platform::CreationResult result = folder.MakeBelow(names.back());
  if (hold && result.code == platform::creation_code::kCreated) made = folder.Below(names.back());
  return result;
}

bool DestinationNotFound(const std::string& destination, platform::UserDialogs& dialogs) {
  dialogs.ShowMessage(WithLineBreak(branchwick_message::kPathNotFound, destination));
  dialogs.MoveFocus("txtPath(1)");
  return false;
}

}  // namespace

bool ConfirmDestination(std::string& destination, AppState& state, platform::UserDialogs& dialogs) {
  if (destination.empty()) {
    dialogs.ShowMessage(branchwick_message::kNoDestination);
    dialogs.MoveFocus("txtPath(1)");
    return false;
  }
  if (state.form.LstFolder.Count() == 0) {
    dialogs.ShowMessage(branchwick_message::kEmptyPlan);
    return false;
  }
  const auto found = platform::LookUpPath(destination);
  if (!found) return DestinationNotFound(destination, dialogs);
  if (*found) return true;
  if (dialogs.AskYesNo(WithLineBreak(destination, branchwick_message::kAskCreate)) == platform::Answer::No) {
    return false;
  }
  const std::string asTyped = destination;
  switch (path_levels::CreatePathLevels(destination, dialogs)) {
    case path_levels::PathLevelsResult::Attempted:
      return true;
    case path_levels::PathLevelsResult::Refused:
      return false;
    case path_levels::PathLevelsResult::LookupFailed:
      return DestinationNotFound(asTyped, dialogs);
  }
  return false;
}

bool CreatePlannedFolders(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  std::string destination = state.form.txtPath[1];
  if (!ConfirmDestination(destination, state, dialogs)) return false;
  const PlanList& list = state.form.LstFolder;
  folders::FolderTreeMaker maker(destination);
  const PlannedLevels planned = PlanLevels(list);
  const auto make = [&](std::size_t i, parallel_creation::Parent parent, bool hold,
                        std::optional<platform::HeldFolder>& made) {
    const std::optional<std::size_t> dependency = planned.needs[i].parent;
    const std::size_t dependencyLevels = dependency ? planned.names[*dependency].size() : 0;
    return MakeEntry(planned.names[i], dependencyLevels, maker, destination.size() + list.TextAt(i).size(), parent,
                     hold, made);
  };
  bool refused = false;
  const auto take = [&](std::size_t i, const platform::CreationResult& result) {
    if (result.code != platform::creation_code::kCreated) {
      dialogs.ShowMessage(FailureMessage(result, list.TextAt(i)));
      refused = true;
      return false;
    }
    if (progress != nullptr && (i + 1) % platform::WorkProgress::kReportEvery == 0) progress->FoldersSoFar(i + 1);
    return true;
  };
  const parallel_creation::Outcome outcome = parallel_creation::Run(planned.needs, make, take, progress);
  if (refused || outcome.stopped) {
    // The run ends at the refused entry, or where the user stopped it, as if
    // one folder were made at a time: what was made beyond, ahead of time, is
    // taken back, deepest first. What came before stays; a stop shows nothing.
    for (std::size_t i = list.Count(); i-- > outcome.taken;) {
      if (outcome.madeLate[i]) maker.Remove(list.TextAt(i));
    }
    return false;
  }
  state.lastDestinationFolder = destination;
  return true;
}

}  // namespace plan
