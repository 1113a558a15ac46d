#include "shared/making/parallel_creation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "shared/making/ordered_work.h"
#include "shared/making/parallel_requests.h"

namespace parallel_creation {
namespace {

constexpr std::size_t kCreationsInFlight = 16;
// How far the creations may run ahead of the entries taken, so that a run
// ended early leaves little to take back: on a share a few requests per
// worker; on a local disk more, as a hand-off there costs about as much as
// a creation, and taking a folder back costs little. Entries made ahead that
// hold their folders count against the descriptor budget besides.
constexpr std::size_t kMadeAhead = 4 * kCreationsInFlight;
constexpr std::size_t kMadeAheadSideBySide = 2048;
// On a share the kernel makes one folder's entries one at a time (each
// waits for its parent's lock), so the requests in flight are worth as many
// as the parents they are made in: a worker takes the entries of one folder
// together and makes them in turn, and the others work in other folders.
// A folder that gets sub-folders goes alone, so that they are ready soon.
constexpr std::size_t kGroupOnShare = 16;
constexpr std::size_t kMadeAheadOnShare = kGroupOnShare * kCreationsInFlight;
// The entries of one folder that a worker takes at once, side by side, and
// how many groups of folders that hold their own fit the budget at once.
constexpr std::size_t kGroupAtMost = 64;
constexpr std::size_t kHoldingGroups = 16;
// Results the calling thread reads under one lock.
constexpr std::size_t kTakenAtOnce = 256;

// How long the requests under way after a stop are waited for: a file
// system that answers ends them in far less, one that does not is left.
constexpr int kSlicesForRequestsAfterStop = 4;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The code of an entry whose make ran short of memory: the calling thread
// meets it in turn and ends the run there. No creation code is as low.
constexpr int kMemoryShort = std::numeric_limits<int>::min();

// The engine's requests are groups of entries made in one folder, by their
// first entry's place in the plan.
using CreationEngine = ordered_work::Engine<std::size_t, std::greater<>>;

struct Pace {
  std::size_t workers;
  std::size_t madeAhead;      // entries made by workers and not yet taken, at most
  std::size_t heldAhead;      // of those, entries that hold their folders, at most
  std::size_t groupAtMost;    // entries of a request
  std::size_t holdingAtMost;  // of those, entries that hold their folders
  bool sideBySide;            // workers from the start, beside the calling thread
  bool handedOver;            // workers from the start, instead of the calling thread
};

Pace PaceOf(Spread spread, std::size_t count, const parallel_requests::Budget& budget) {
  const std::size_t workers = std::min({kCreationsInFlight, budget.workers, std::max<std::size_t>(count, 1)});
  if (spread == Spread::SideBySide) {
    // Folders that get sub-folders are spread over enough groups that many
    // fit the budget at once, so that their sub-folders are made side by side.
    const std::size_t holdingAtMost = std::min(kGroupAtMost, budget.creationHeld / kHoldingGroups);
    const std::size_t cores = std::thread::hardware_concurrency();
    if (holdingAtMost > 1 && cores > 1 && count > kGroupAtMost) {
      return {std::min<std::size_t>(workers, cores),
              kMadeAheadSideBySide,
              budget.creationHeld,
              kGroupAtMost,
              holdingAtMost,
              true,
              false};
    }
  }
  if (spread == Spread::OnShare) {
    return {workers, std::min(kMadeAheadOnShare, budget.creationHeld), budget.creationHeld, kGroupOnShare, 1, false,
            true};
  }
  return {workers, std::min(kMadeAhead, budget.creationHeld), budget.creationHeld, 1, 1, false, false};
}

struct Entry {
  std::optional<platform::CreationResult> code;  // set once made or refused
  std::optional<platform::HeldFolder> made;
  std::vector<std::size_t> waitingGroups;  // made in its folder, or only after it
  // The held folder is let go once its last dependent is taken, so that
  // one made past an early end can still be taken back through it.
  std::size_t untakenDependents = 0;
  std::size_t group = 0;
  bool hold = false;  // later entries are made in its folder, or it is kept
};

struct Group {
  std::size_t holding = 0;          // entries that hold their folders
  std::size_t unfinishedNeeds = 0;  // ready at zero
  bool counted = false;             // its entries count as made ahead until taken
};

// The entries and what makes them, kept alive by a worker still inside a
// creation. What the engine's lock guards: every entry's code, made folder
// and counts, and the count made ahead.
class Table {
 public:
  Table(std::vector<Needs> needs, std::shared_ptr<const MakeEntry> make, StillInPlace stillInPlace, const Pace& pace)
      : needs_(std::move(needs)),
        make_(std::move(make)),
        stillInPlace_(std::move(stillInPlace)),
        entries_(needs_.size()),
        madeAheadAtMost_(pace.madeAhead),
        heldAheadAtMost_(pace.heldAhead) {
    FormGroups(pace.groupAtMost, pace.holdingAtMost);
  }

  std::size_t Count() const { return entries_.size(); }
  std::size_t Groups() const { return groups_.size(); }
  std::size_t GroupOf(std::size_t index) const { return entries_[index].group; }

  // Before the first wait.
  void ReadyFirst(CreationEngine& engine) const {
    for (std::size_t group = 0; group < groups_.size(); ++group) {
      if (groups_[group].unfinishedNeeds == 0) engine.ReadyLocked(group);
    }
  }

  // Under the lock, for a worker about to start `group` ahead of the calling thread.
  bool Admit(std::size_t group) {
    const std::size_t size = MembersEnd(group) - memberStarts_[group];
    const std::size_t holding = groups_[group].holding;
    if (madeAhead_ + size > madeAheadAtMost_ || heldAhead_ + holding > heldAheadAtMost_) {
      roomLacked_ = true;
      return false;
    }
    Count(group);
    return true;
  }

  // The group's entries in plan order, recorded under one lock. What a
  // parent made was recorded before its group became ready and stays until
  // the group's entries are taken, so it is read without the lock. The first
  // entry is the one the calling thread waits for when it makes the group
  // itself; the others are made before their turn.
  void Make(std::size_t group, CreationEngine::Shared& results, bool ahead) {
    const std::size_t first = memberStarts_[group];
    const std::size_t size = MembersEnd(group) - first;
    std::array<platform::CreationResult, kGroupAtMost> codes;
    std::array<std::optional<platform::HeldFolder>, kGroupAtMost> made;
    const Parent parent = CheckedParentOf(members_[first]);
    // Once the run has ended, a group under way makes no more of it, and
    // what it made counts before it is recorded, should that never come.
    std::size_t attempted = 0;
    std::size_t created = 0;
    for (; attempted < size && (attempted == 0 || !ended_); ++attempted) {
      const std::size_t index = members_[first + attempted];
      codes[attempted] = Attempt(index, parent, ahead || attempted > 0, made[attempted]);
      if (codes[attempted].code == platform::creation_code::kCreated) {
        ++created;
        ++unrecorded_;
      }
    }
    results.Record([&] {
      results.HeldByRecord();
      unrecorded_ -= created;
      // Made on the calling thread, beyond the bounds: counted all the same,
      // so that the workers keep within them.
      if (!ahead) Count(group);
      for (std::size_t k = 0; k < attempted; ++k) {
        Entry& entry = entries_[members_[first + k]];
        entry.code = codes[k];
        entry.made = std::move(made[k]);
        for (const std::size_t waiting : entry.waitingGroups) {
          if (--groups_[waiting].unfinishedNeeds == 0) results.ReadyLocked(waiting);
        }
      }
    });
  }

  // Once no worker is left: the entries from `from` on are made again, in
  // turn on this thread, after those made ahead were taken back.
  void ForgetFrom(std::size_t from) {
    for (std::size_t index = from; index < entries_.size(); ++index) {
      entries_[index].code.reset();
      entries_[index].made.reset();
    }
  }
  platform::CreationResult MakeInTurn(std::size_t index) {
    Entry& entry = entries_[index];
    entry.code = Attempt(index, CheckedParentOf(index), false, entry.made);
    return *entry.code;
  }

  // Under the lock.
  bool Done(std::size_t index) const { return entries_[index].code.has_value(); }
  platform::CreationResult Code(std::size_t index) const { return *entries_[index].code; }
  bool Made(std::size_t index) const {
    return entries_[index].code && entries_[index].code->code == platform::creation_code::kCreated;
  }
  // Where entry `index` is made: its parent entry's folder, or the start.
  Parent ParentOf(std::size_t index) const {
    const auto above = needs_[index].parent;
    if (!above) return {nullptr, {}};
    const Entry& entry = entries_[*above];
    return {entry.made ? &*entry.made : nullptr, *entry.code};
  }

  // Under the lock: entry `index` was taken; its parent's folder goes once
  // no entry made in it is left to take (into `released`, closed later).
  void Taken(std::size_t index, std::vector<platform::HeldFolder>& released) {
    if (groups_[entries_[index].group].counted) {
      --madeAhead_;
      if (entries_[index].hold) --heldAhead_;
    }
    const auto above = needs_[index].parent;
    if (!above || needs_[*above].keep) return;
    Entry& parent = entries_[*above];
    if (--parent.untakenDependents != 0 || !parent.made) return;
    released.push_back(std::move(*parent.made));
    parent.made.reset();
  }

  // Under the lock, after entries were taken: whether a worker was refused
  // for want of room that may be there now.
  bool RoomMade() { return std::exchange(roomLacked_, false); }

  const Needs& NeedsOf(std::size_t index) const { return needs_[index]; }

  // The run ended: groups under way make no more of their entries.
  void EndMaking() { ended_ = true; }
  // Under the lock, with requests still under way: what stays past `from`,
  // recorded or not yet.
  std::size_t StayingFrom(std::size_t from) const { return MadeFrom(from) + unrecorded_; }

  // Made past `from`, for a count of what stays.
  std::size_t MadeFrom(std::size_t from) const {
    std::size_t made = 0;
    for (std::size_t index = from; index < entries_.size(); ++index) made += Made(index) ? 1 : 0;
    return made;
  }
  std::optional<platform::HeldFolder> TakeMade(std::size_t index) { return std::move(entries_[index].made); }

 private:
  // Entries made in one folder go together in plan order, at most
  // `groupAtMost` of them, and of those at most `holdingAtMost` that hold
  // their folders; an entry that must come after an entry of another group
  // starts a group of its own that waits for that entry.
  void FormGroups(std::size_t groupAtMost, std::size_t holdingAtMost) {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (const auto parent = needs_[i].parent) {
        entries_[*parent].hold = true;
        ++entries_[*parent].untakenDependents;
      }
      if (needs_[i].keep) entries_[i].hold = true;
    }
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> openGroup(count + 1, kNone);  // by parent; the last for the destination
    for (std::size_t i = 0; i < count; ++i) {
      const auto parent = needs_[i].parent;
      const std::size_t after = needs_[i].after && needs_[i].after != parent ? *needs_[i].after : kNone;
      std::size_t& open = openGroup[parent ? *parent : count];
      if (open == kNone || sizes[open] == groupAtMost || (entries_[i].hold && groups_[open].holding == holdingAtMost) ||
          (after != kNone && entries_[after].group != open)) {
        open = groups_.size();
        groups_.emplace_back();
        sizes.push_back(0);
        if (parent) Wait(open, *parent);
        if (after != kNone) Wait(open, after);
      }
      entries_[i].group = open;
      ++sizes[open];
      if (entries_[i].hold) ++groups_[open].holding;
    }
    memberStarts_.reserve(groups_.size());
    std::size_t start = 0;
    for (const std::size_t size : sizes) {
      memberStarts_.push_back(start);
      start += size;
    }
    members_.resize(count);
    std::vector<std::size_t> filled = memberStarts_;
    for (std::size_t i = 0; i < count; ++i) members_[filled[entries_[i].group]++] = i;
  }

  // A worker has nowhere to take a shortage of memory: it becomes the entry's code.
  platform::CreationResult Attempt(std::size_t index, Parent parent, bool ahead,
                                   std::optional<platform::HeldFolder>& made) const {
    try {
      return (*make_)(index, parent, entries_[index].hold, ahead, made);
    } catch (const std::bad_alloc&) {
      made.reset();
      return {kMemoryShort};
    }
  }

  // ParentOf for making entries: a held folder moved away since is refused,
  // as a link in its place is, so that nothing more goes there.
  Parent CheckedParentOf(std::size_t index) const {
    const Parent parent = ParentOf(index);
    if (parent.folder == nullptr || !stillInPlace_ || stillInPlace_(*needs_[index].parent, *parent.folder)) {
      return parent;
    }
    return {nullptr, {platform::creation_code::kPathNotFound}};
  }

  void Count(std::size_t group) {
    madeAhead_ += MembersEnd(group) - memberStarts_[group];
    heldAhead_ += groups_[group].holding;
    groups_[group].counted = true;
  }

  void Wait(std::size_t group, std::size_t entry) {
    entries_[entry].waitingGroups.push_back(group);
    ++groups_[group].unfinishedNeeds;
  }

  std::size_t MembersEnd(std::size_t group) const {
    return group + 1 < memberStarts_.size() ? memberStarts_[group + 1] : members_.size();
  }

  const std::vector<Needs> needs_;
  const std::shared_ptr<const MakeEntry> make_;
  const StillInPlace stillInPlace_;
  std::vector<Entry> entries_;
  std::vector<Group> groups_;
  std::vector<std::size_t> memberStarts_;  // by group, into members_
  std::vector<std::size_t> members_;       // the entries of each group in turn
  const std::size_t madeAheadAtMost_;
  const std::size_t heldAheadAtMost_;
  std::size_t madeAhead_ = 0;
  std::size_t heldAhead_ = 0;
  bool roomLacked_ = false;
  // Read by workers let go with a group under way, so without the lock.
  std::atomic<bool> ended_{false};
  std::atomic<std::size_t> unrecorded_{0};
};

// Entries made past the end, deepest first, through their parents' held folders.
void TakeBackLate(Table& table, CreationEngine& engine, std::size_t taken, const TakeBack& takeBack) {
  for (std::size_t index = table.Count(); index-- > taken;) {
    bool made = false;
    Parent parent{nullptr, {}};
    engine.Locked([&] {
      made = table.Made(index);
      if (made) parent = table.ParentOf(index);
    });
    if (made) takeBack(index, parent);
  }
}

// After the run ended before `from` (a refusal, a stop): waits for what is
// under way, so that it is taken back too, after a refusal until the user
// stops. After a stop, where a request `mayHang` (a share), for a few
// slices, in which an answering file system ends its requests: one that
// does not answer may hold its folder locked, so that a take-back there
// would wait as long; then what was made stays, counted, and this says false.
bool SettleAndTakeBack(Table& table, CreationEngine& engine, std::size_t from, const TakeBack& takeBack,
                       platform::WorkProgress* progress, bool mayHang, Outcome& outcome) {
  table.EndMaking();
  int slices = 0;
  const bool settled = engine.Settle([&] {
    if (!outcome.stopped && progress != nullptr && progress->StopRequested()) outcome.stopped = true;
    return outcome.stopped && mayHang ? ++slices < kSlicesForRequestsAfterStop : true;
  });
  engine.Leave();
  if (settled) {
    TakeBackLate(table, engine, from, takeBack);
  } else {
    engine.Locked([&] { outcome.leftMade = table.StayingFrom(from); });
    outcome.leftUnderWay = true;
  }
  return settled;
}

// A refusal met side by side may come of the entries made beside it and
// after it (a disk that fills up). Once what was made after it is taken
// back, the entries from `from` on are made one by one in turn, as a run
// one at a time meets them.
void TakeInTurn(Table& table, std::size_t from, const TakeResult& take, platform::WorkProgress* progress,
                Outcome& outcome) {
  table.ForgetFrom(from);
  std::vector<platform::HeldFolder> released;
  for (std::size_t index = from; index < table.Count(); ++index) {
    if (index > from && progress != nullptr && progress->StopRequested()) {
      outcome.stopped = true;
      return;
    }
    const platform::CreationResult code = table.MakeInTurn(index);
    if (code.code == kMemoryShort) {
      outcome.outOfMemory = true;
      return;
    }
    ++outcome.taken;
    if (!take(index, code)) return;
    table.Taken(index, released);
    released.clear();
  }
}

}  // namespace

Outcome Run(std::vector<Needs> needs, std::shared_ptr<const MakeEntry> make, const TakeResult& take,
            const TakeBack& takeBack, platform::WorkProgress* progress, Spread spread, StillInPlace stillInPlace) {
  Outcome outcome;
  const std::size_t count = needs.size();
  const Pace pace = PaceOf(spread, count, parallel_requests::DescriptorBudget());
  // Whatever the run needs is had before the first folder is made: short
  // of memory here, nothing is made.
  std::shared_ptr<Table> table;
  std::optional<CreationEngine> engine;
  std::vector<platform::CreationResult> ready;
  std::vector<platform::HeldFolder> released;
  try {
    table = std::make_shared<Table>(std::move(needs), std::move(make), std::move(stillInPlace), pace);
    engine.emplace(
        ordered_work::Limits{pace.workers, pace.madeAhead, pace.sideBySide},
        [table = table.get()](std::size_t group, CreationEngine::Shared& results, bool ahead) {
          table->Make(group, results, ahead);
        },
        table, [table = table.get()](const std::size_t& group) { return table->Admit(group); });
    // Workers record their results without asking for memory.
    engine->Reserve(table->Groups());
    table->ReadyFirst(*engine);
    ready.reserve(kTakenAtOnce);
    released.reserve(kTakenAtOnce);
    outcome.kept.resize(count);
  } catch (const std::bad_alloc&) {
    outcome.outOfMemory = true;
    return outcome;
  }
  if (pace.sideBySide || pace.handedOver) engine->StartWorkersNow();
  bool ended = false;
  bool inTurn = false;  // a refusal met side by side is to be asked again in turn
  std::size_t index = 0;
  std::size_t handed = 0;
  // Short of memory on the way, the run ends there as at a refusal.
  try {
    while (index < count && !ended) {
      if (progress != nullptr && progress->StopRequested()) {
        outcome.stopped = true;
        break;
      }
      bool done = false;
      // The window answers while a slow creation is on its way.
      while (!(done = engine->WaitFor(table->GroupOf(index), [&] { return table->Done(index); }))) {
        if (progress == nullptr) continue;
        progress->FoldersSoFar(index);
        if (progress->StopRequested()) break;
      }
      if (!done) {
        outcome.stopped = true;
        break;
      }
      // The results ready from here on, handed over one by one as the run
      // one at a time would meet them.
      ready.clear();
      engine->Locked([&] {
        for (std::size_t next = index; next < count && ready.size() < kTakenAtOnce && table->Done(next); ++next) {
          ready.push_back(table->Code(next));
        }
      });
      for (const platform::CreationResult& code : ready) {
        if (handed > 0 && progress != nullptr && progress->StopRequested()) {
          outcome.stopped = ended = true;
          break;
        }
        if (code.code == kMemoryShort) {
          outcome.outOfMemory = ended = true;
          break;
        }
        if (pace.sideBySide && code.code != platform::creation_code::kCreated) {
          inTurn = ended = true;
          break;
        }
        if (!take(index + handed++, code)) {
          ended = true;
          break;
        }
      }
      engine->MadeRoom([&] {
        for (std::size_t i = index; i < index + handed; ++i) table->Taken(i, released);
        return table->RoomMade();
      });
      released.clear();
      index += std::exchange(handed, 0);
      outcome.taken = index;
    }
  } catch (const std::bad_alloc&) {
    outcome.outOfMemory = true;
    outcome.taken = index + handed;
    inTurn = false;
  }
  if (outcome.taken < count) {
    const std::size_t from = inTurn ? index + 1 : outcome.taken;
    // On a local disk every request ends soon, however busy the machine.
    const bool mayHang = !pace.sideBySide;
    if (SettleAndTakeBack(*table, *engine, from, takeBack, progress, mayHang, outcome) && inTurn && !outcome.stopped) {
      try {
        TakeInTurn(*table, index, take, progress, outcome);
      } catch (const std::bad_alloc&) {
        outcome.outOfMemory = true;
      }
    }
  }
  engine->Leave();
  engine->Locked([&] {
    for (std::size_t i = 0; i < outcome.taken; ++i) {
      if (table->NeedsOf(i).keep && table->Made(i)) outcome.kept[i] = table->TakeMade(i);
    }
  });
  return outcome;
}

}  // namespace parallel_creation
