#include "EXE/plan/creation_run.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "EXE/plan/branchwick_messages.h"
#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "shared/case_twins.h"
#include "shared/held_levels.h"
#include "shared/latest_by_hash.h"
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

// The plan as the creation needs it, owned by the run's make function: a
// worker still inside a creation when the run ends keeps it. Each entry's
// level names; the latest earlier entry whose folder is the entry's own or
// the deepest one above it (the entry is made after it, and after its
// latest earlier twin but for case); the identity of what the entry made.
struct PlannedRun {
  explicit PlannedRun(const std::string& destination) : base(platform::HeldFolder::Named(destination)) {}
  platform::HeldFolder base;
  std::vector<std::vector<std::string>> names;
  std::vector<std::size_t> fullLengths;       // the destination and the entry
  std::vector<std::size_t> dependencyLevels;  // levels of the entry it depends on
  std::vector<platform::FolderIdentity> made;
};

std::vector<parallel_creation::Needs> PlanLevels(const PlanList& list, PlannedRun& run) {
  const std::size_t count = list.Count();
  std::vector<parallel_creation::Needs> needs;
  needs.reserve(count);
  run.names.reserve(count);
  run.dependencyLevels.reserve(count);
  // Each entry's levels joined by the separator: an entry is noted as the
  // latest of its whole text, and looked up by the beginnings of its own.
  std::vector<std::string> joined(count);
  folders::LatestByHash latest(count);
  folders::CaseTwins twins(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<std::string> names = folders::LevelNames(list.TextAt(i));
    std::string& key = joined[i];
    for (const std::string& name : names) {
      if (!key.empty()) key += platform::kSeparator;
      key += name;
    }
    std::optional<std::size_t> dependency;
    std::size_t length = key.size();
    for (std::size_t level = names.size(); level-- > 0 && !dependency;) {
      const std::string_view levels = std::string_view(key).substr(0, length);
      dependency = latest.Find(std::hash<std::string_view>{}(levels),
                               [&](std::size_t earlier) { return joined[earlier] == levels; });
      if (level > 0) length -= names[level].size() + 1;
    }
    if (!names.empty()) {
      latest.Note(std::hash<std::string_view>{}(key), i, [&](std::size_t earlier) { return joined[earlier] == key; });
    }
    run.dependencyLevels.push_back(dependency ? run.names[*dependency].size() : 0);
    run.names.push_back(std::move(names));
    needs.push_back({dependency, twins.Add(list.TextAt(i))});
  }
  run.made.resize(count);
  return needs;
}

// The folder entry `index` is made in, as the run one at a time would reach
// it: the folder of the entry it depends on when that is its parent or above
// it, else the destination; levels between are gone through (into `through`).
const platform::HeldFolder& FolderOf(const PlannedRun& run, std::size_t index, parallel_creation::Parent parent,
                                     std::optional<platform::HeldFolder>& through) {
  const std::vector<std::string>& names = run.names[index];
  // The same folder twice, or a dependency not held: from the destination down.
  std::size_t from = run.dependencyLevels[index];
  const platform::HeldFolder* start = parent.folder;
  if (start == nullptr || from >= names.size()) {
    start = &run.base;
    from = 0;
  }
  if (from + 1 < names.size()) through = folders::HoldThrough(*start, names, from, names.size() - 1);
  return through ? *through : *start;
}

platform::CreationResult MakeEntry(PlannedRun& run, std::size_t index, parallel_creation::Parent parent, bool hold,
                                   bool ahead, std::optional<platform::HeldFolder>& made) {
  if (parent.result.code != platform::creation_code::kCreated) return parent.result;
  if (run.fullLengths[index] > platform::kPathLimit) return {platform::creation_code::kNameTooLong};
  const std::vector<std::string>& names = run.names[index];
  if (names.empty()) {
    return run.base.Result().code == platform::creation_code::kCreated
               ? platform::CreationResult{platform::creation_code::kAlreadyExists}
               : run.base.Result();
  }
  std::optional<platform::HeldFolder> through;
  const platform::HeldFolder& folder = FolderOf(run, index, parent, through);
  const platform::CreationResult result = folder.MakeBelow(names.back(), ahead ? &run.made[index] : nullptr);
  if (hold && result.code == platform::creation_code::kCreated) made = folder.Below(names.back());
  return result;
}

// Through the folder it was made in, and only while it is the folder made.
void TakeBackEntry(const PlannedRun& run, std::size_t index, parallel_creation::Parent parent) {
  std::optional<platform::HeldFolder> through;
  FolderOf(run, index, parent, through).RemoveBelow(run.names[index].back(), run.made[index]);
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
  const auto run = std::make_shared<PlannedRun>(destination);
  std::vector<parallel_creation::Needs> needs = PlanLevels(list, *run);
  for (std::size_t i = 0; i < list.Count(); ++i) run->fullLengths.push_back(destination.size() + list.TextAt(i).size());
  const auto make = std::make_shared<const parallel_creation::MakeEntry>(
      [run](std::size_t i, parallel_creation::Parent parent, bool hold, bool ahead,
            std::optional<platform::HeldFolder>& made) { return MakeEntry(*run, i, parent, hold, ahead, made); });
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
  // The run ends at the refused entry, or where the user stopped it, as if
  // one folder were made at a time: what was made beyond, ahead of time, is
  // taken back. What came before stays; a stop shows nothing.
  const auto takeBack = [&](std::size_t i, parallel_creation::Parent parent) { TakeBackEntry(*run, i, parent); };
  const parallel_creation::Spread spread =
      run->base.OnLocalDisk() ? parallel_creation::Spread::SideBySide : parallel_creation::Spread::WhenSlow;
  const parallel_creation::Outcome outcome =
      parallel_creation::Run(std::move(needs), make, take, takeBack, progress, spread);
  if (outcome.stopped && !refused) state.foldersMadeBeforeStop = outcome.taken;
  if (refused || outcome.stopped) return false;
  state.lastDestinationFolder = destination;
  return true;
}

}  // namespace plan
