#include "EXE/plan/creation_run.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "EXE/plan/branchwick_messages.h"
#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "shared/making/case_twins.h"
#include "shared/making/held_levels.h"
#include "shared/making/latest_by_hash.h"
#include "shared/making/parallel_creation.h"
#include "shared/making/path_levels.h"
#include "shared/making/serial_folders.h"
#include "shared/names/shortened_entry.h"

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
      return WithLineBreak(branchwick_message::kAlreadyExists, shortened_entry::ShortenedEntry(entry));
    case platform::creation_code::kNameTooLong:
      return WithLineBreak(branchwick_message::kNameTooLong, shortened_entry::ShortenedEntry(entry));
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
  explicit PlannedRun(platform::HeldFolder destination) : base(std::move(destination)) {}
  platform::HeldFolder base;
  std::vector<std::vector<std::string>> names;
  std::vector<std::size_t> fullLengths;       // the destination and the entry
  std::vector<std::size_t> dependencyLevels;  // levels of the entry it depends on
  std::vector<platform::FolderIdentity> made;
  // Filling in: the entries whose folder was found existing and entered,
  // each written by the one thread that makes it.
  bool fillIn = false;
  std::vector<char> entered;
  // A plan with {連番:N}: each entry's dependency, and the name a serial
  // entry was made under, which the entries below it follow.
  bool serials = false;
  std::vector<bool> serialLast;  // the entry's own name holds one
  std::vector<std::optional<std::size_t>> dependencies;
  std::vector<std::string> madeNames;
};

std::vector<parallel_creation::Needs> PlanLevels(const PlanList& list, const PlanList& planned, PlannedRun& run) {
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
    run.dependencies.push_back(dependency);
    if (serial_folders::LastNameHoldsSerial(planned.TextAt(i))) {
      run.serialLast.resize(count);
      run.serialLast[i] = true;
      run.serials = true;
    }
    run.names.push_back(std::move(names));
    needs.push_back({dependency, twins.Add(list.TextAt(i))});
  }
  run.made.resize(count);
  if (run.fillIn) run.entered.resize(count);
  if (run.serials) run.madeNames.resize(count);
  return needs;
}

// The entry's levels as made: a serial level under the number it was made
// with, by the entry itself or by the entries above it.
std::vector<std::string> MadeLevels(const PlannedRun& run, std::size_t index) {
  std::vector<std::string> levels = run.names[index];
  if (levels.empty()) return levels;
  if (!run.madeNames[index].empty()) levels.back() = run.madeNames[index];
  const std::size_t above = run.dependencyLevels[index];
  if (const auto dependency = run.dependencies[index]; dependency && above < levels.size()) {
    const std::vector<std::string> made = MadeLevels(run, *dependency);
    std::copy(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(above), levels.begin());
  }
  return levels;
}

// The folder entry `index` is made in, as the run one at a time would reach
// it: the folder of the entry it depends on when that is its parent or above
// it, else the destination; levels between are gone through (into `through`).
const platform::HeldFolder& FolderOf(const PlannedRun& run, std::size_t index, parallel_creation::Parent parent,
                                     std::optional<platform::HeldFolder>& through) {
  std::vector<std::string> madeLevels;
  if (run.serials) madeLevels = MadeLevels(run, index);
  const std::vector<std::string>& names = run.serials ? madeLevels : run.names[index];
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
  if (run.fillIn) run.entered[index] = 0;
  if (run.serials) {
    run.madeNames[index].clear();
    // Always a new folder, numbered in the folder as it is now.
    if (const auto serial = run.serialLast[index] ? serial_folders::SerialOf(names.back()) : std::nullopt) {
      std::string& name = run.madeNames[index];
      const platform::CreationResult result =
          serial_folders::MakeSerial(folder, *serial, name, ahead ? &run.made[index] : nullptr);
      if (result.code != platform::creation_code::kCreated) name.clear();
      if (hold && result.code == platform::creation_code::kCreated) made = folder.Below(name);
      return result;
    }
  }
  const platform::CreationResult result = folder.MakeBelow(names.back(), ahead ? &run.made[index] : nullptr);
  if (run.fillIn) {
    if (result.code == platform::creation_code::kAlreadyExists) {
      // Opened without following a link: a link or a file there stays refused.
      platform::HeldFolder existing = folder.Below(names.back());
      if (existing.Result().code != platform::creation_code::kCreated) return result;
      run.entered[index] = 1;
      if (hold) made = std::move(existing);
      return {};
    }
  }
  if (hold && result.code == platform::creation_code::kCreated) made = folder.Below(names.back());
  return result;
}

// Through the folder it was made in, and only while it is the folder made;
// false when it stays.
bool TakeBackEntry(const PlannedRun& run, std::size_t index, parallel_creation::Parent parent) {
  // A folder found existing was not made by the run: it stays, and is no loss.
  if (run.fillIn && run.entered[index] != 0) return true;
  std::optional<platform::HeldFolder> through;
  const std::string& name =
      run.serials && !run.madeNames[index].empty() ? run.madeNames[index] : run.names[index].back();
  return FolderOf(run, index, parent, through).RemoveBelow(name, run.made[index]);
}

// Where a held entry's folder belongs: its planned path from the destination.
bool StillInPlace(const PlannedRun& run, std::size_t index, const platform::HeldFolder& held) {
  std::vector<std::string> madeLevels;
  if (run.serials) madeLevels = MadeLevels(run, index);
  const std::vector<std::string>& names = run.serials ? madeLevels : run.names[index];
  return folders::StillReached(run.base, names, 0, names.size(), held);
}

// Made past the refused entry and left there: told on a line of its own.
std::string LeftAheadLine(std::size_t left, bool mayBeMore) {
  return std::string(platform::kLineBreak) + branchwick_message::kLeftAheadBefore + std::to_string(left) +
         (mayBeMore ? branchwick_message::kLeftAheadAtLeast : branchwick_message::kLeftAheadAfter);
}

struct Refusal {
  std::size_t index;
  platform::CreationResult result;
};

// The run of the plan under a destination that exists; false after its
// message, or after a stop (foldersMadeBeforeStop).
bool RunPlan(AppState& state, const std::string& destination, HeldDestination held, platform::UserDialogs& dialogs,
             platform::WorkProgress* progress, filled_in::Counts* fillIn, const PlanList* planned = nullptr) {
  const PlanList& list = state.form.LstFolder;
  const auto run = std::make_shared<PlannedRun>(std::move(held.folder));
  run->fillIn = fillIn != nullptr;
  filled_in::Counts counts;
  // A plan run as it stands is its own planned text.
  const PlanList& asPlanned = planned != nullptr && planned->Count() == list.Count() ? *planned : list;
  std::vector<parallel_creation::Needs> needs = PlanLevels(list, asPlanned, *run);
  run->fullLengths.reserve(list.Count());
  for (std::size_t i = 0; i < list.Count(); ++i) run->fullLengths.push_back(destination.size() + list.TextAt(i).size());
  const auto make = std::make_shared<const parallel_creation::MakeEntry>(
      [run](std::size_t i, parallel_creation::Parent parent, bool hold, bool ahead,
            std::optional<platform::HeldFolder>& made) { return MakeEntry(*run, i, parent, hold, ahead, made); });
  std::optional<Refusal> refusal;
  const auto take = [&](std::size_t i, const platform::CreationResult& result) {
    if (result.code != platform::creation_code::kCreated) {
      refusal = Refusal{i, result};
      return false;
    }
    if (run->fillIn && run->entered[i] != 0) {
      ++counts.found;
    } else {
      ++counts.made;
    }
    if (progress != nullptr && (i + 1) % platform::WorkProgress::kReportEvery == 0) progress->FoldersSoFar(i + 1);
    return true;
  };
  // The run ends at the refused entry, or where the user stopped it, as if
  // one folder were made at a time: what was made beyond, ahead of time, is
  // taken back, and what could not be is counted. What came before stays.
  std::size_t leftBehind = 0;
  const auto takeBack = [&](std::size_t i, parallel_creation::Parent parent) {
    if (!TakeBackEntry(*run, i, parent)) ++leftBehind;
  };
  const parallel_creation::Spread spread =
      held.onLocalDisk ? parallel_creation::Spread::SideBySide : parallel_creation::Spread::OnShare;
  const parallel_creation::Outcome outcome =
      parallel_creation::Run(std::move(needs), make, take, takeBack, progress, spread,
                             [run](std::size_t i, const platform::HeldFolder& held) {
                               return StillInPlace(*run, i, held);
                             });
  const std::size_t left = leftBehind + outcome.leftMade;
  if (outcome.outOfMemory) {
    dialogs.ShowMessage(branchwick_message::kCreationOutOfMemory +
                        (left > 0 ? LeftAheadLine(left, outcome.leftUnderWay) : std::string()));
    return false;
  }
  if (refusal) {
    dialogs.ShowMessage(FailureMessage(refusal->result, list.TextAt(refusal->index)) +
                        (left > 0 || outcome.leftUnderWay ? LeftAheadLine(left, outcome.leftUnderWay) : std::string()));
    return false;
  }
  if (outcome.stopped) {
    // What stays: the entries taken and those made past them that were not taken back.
    state.foldersMadeBeforeStop = (run->fillIn ? counts.made : outcome.taken) + left;
    return false;
  }
  state.lastDestinationFolder = destination;
  if (fillIn != nullptr) *fillIn = counts;
  return true;
}

bool DestinationNotFound(const std::string& destination, platform::UserDialogs& dialogs) {
  dialogs.ShowMessage(WithLineBreak(branchwick_message::kPathNotFound, destination));
  dialogs.MoveFocus("txtPath(1)");
  return false;
}

}  // namespace

bool DestinationGiven(const std::string& destination, const AppState& state, platform::UserDialogs& dialogs) {
  if (destination.empty()) {
    dialogs.ShowMessage(branchwick_message::kNoDestination);
    dialogs.MoveFocus("txtPath(1)");
    return false;
  }
  if (state.form.LstFolder.Count() == 0) {
    dialogs.ShowMessage(branchwick_message::kEmptyPlan);
    return false;
  }
  return true;
}

bool DestinationFound(std::string& destination, platform::UserDialogs& dialogs) {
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

bool ConfirmDestination(std::string& destination, AppState& state, platform::UserDialogs& dialogs) {
  return DestinationGiven(destination, state, dialogs) && DestinationFound(destination, dialogs);
}

HeldDestination HoldDestination(const std::string& destination) {
  platform::HeldFolder folder = platform::HeldFolder::Named(destination);
  const bool onLocalDisk = folder.OnLocalDisk();
  return {std::move(folder), onLocalDisk};
}

bool CreatePlannedFoldersIn(AppState& state, const std::string& destination, HeldDestination held,
                            platform::UserDialogs& dialogs, platform::WorkProgress* progress, filled_in::Counts* fillIn,
                            const PlanList* planned) {
  try {
    return RunPlan(state, destination, std::move(held), dialogs, progress, fillIn, planned);
  } catch (const std::bad_alloc&) {
    dialogs.ShowMessage(branchwick_message::kCreationOutOfMemory);
    return false;
  }
}

bool CreatePlannedFolders(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress,
                          filled_in::Counts* fillIn) {
  // Short of memory before the run or after it, nothing more is made; the
  // plan stays as it is.
  try {
    std::string destination = state.form.txtPath[1];
    return ConfirmDestination(destination, state, dialogs) &&
           RunPlan(state, destination, HoldDestination(destination), dialogs, progress, fillIn);
  } catch (const std::bad_alloc&) {
    dialogs.ShowMessage(branchwick_message::kCreationOutOfMemory);
    return false;
  }
}

}  // namespace plan
