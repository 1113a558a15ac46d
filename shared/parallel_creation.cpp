#include "shared/parallel_creation.h"

#include <algorithm>

#include "shared/ordered_work.h"
#include "shared/parallel_requests.h"

namespace parallel_creation {
namespace {

constexpr std::size_t kCreationsInFlight = 16;
// How far the creations may run ahead of the entries taken, so that a run
// ended early leaves little to take back.
constexpr std::size_t kMadeAhead = 4 * kCreationsInFlight;

// How long the requests under way after a stop are waited for: a file
// system that answers ends them in far less, one that does not is left.
constexpr int kSlicesAfterStop = 4;

using CreationEngine = ordered_work::Engine<std::size_t, std::greater<>>;

struct Entry {
  std::optional<platform::CreationResult> code;  // set once made or refused
  std::optional<platform::HeldFolder> made;
  std::vector<std::size_t> dependents;  // made in its folder
  std::vector<std::size_t> followers;   // only coming after it
  // The held folder is let go once its last dependent is taken, so that
  // one made past an early end can still be taken back through it.
  std::size_t untakenDependents = 0;
  std::size_t unfinishedNeeds = 0;  // ready at zero
};

// The entries and what makes them, kept alive by a worker still inside a
// creation. What the engine's lock guards: every entry's code, made folder
// and counts.
class Table {
 public:
  Table(std::vector<Needs> needs, std::shared_ptr<const MakeEntry> make)
      : needs_(std::move(needs)), make_(std::move(make)), entries_(needs_.size()) {
    for (std::size_t i = 0; i < needs_.size(); ++i) {
      Entry& entry = entries_[i];
      if (const auto parent = needs_[i].parent) {
        entries_[*parent].dependents.push_back(i);
        ++entries_[*parent].untakenDependents;
        ++entry.unfinishedNeeds;
      }
      if (const auto after = needs_[i].after; after && after != needs_[i].parent) {
        entries_[*after].followers.push_back(i);
        ++entry.unfinishedNeeds;
      }
    }
  }

  std::size_t Count() const { return entries_.size(); }

  // Before the first wait.
  void ReadyFirst(CreationEngine& engine) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].unfinishedNeeds == 0) engine.ReadyLocked(i);
    }
  }

  // What the parent made was recorded before this entry became ready and
  // stays until this entry is taken, so it is read without the lock.
  void Make(std::size_t index, CreationEngine::Shared& results, bool ahead) {
    Entry& entry = entries_[index];
    Parent parent{nullptr, {}};
    if (const auto above = needs_[index].parent) parent = ParentOf(*above);
    std::optional<platform::HeldFolder> made;
    const bool hold = !entry.dependents.empty() || needs_[index].keep;
    const platform::CreationResult code = (*make_)(index, parent, hold, ahead, made);
    results.Record([&] {
      entry.code = code;
      entry.made = std::move(made);
      for (const std::size_t dependent : entry.dependents) Finished(dependent, results);
      for (const std::size_t follower : entry.followers) Finished(follower, results);
    });
  }

  // Under the lock.
  bool Done(std::size_t index) const { return entries_[index].code.has_value(); }
  platform::CreationResult Code(std::size_t index) const { return *entries_[index].code; }
  bool Made(std::size_t index) const {
    return entries_[index].code && entries_[index].code->code == platform::creation_code::kCreated;
  }
  Parent ParentOf(std::size_t above) const {
    const Entry& entry = entries_[above];
    return {entry.made ? &*entry.made : nullptr, *entry.code};
  }

  // Under the lock: entry `index` was taken; its parent's folder goes once
  // no entry made in it is left to take (into `released`, closed later).
  void Taken(std::size_t index, std::optional<platform::HeldFolder>& released) {
    const auto above = needs_[index].parent;
    if (!above || needs_[*above].keep) return;
    Entry& parent = entries_[*above];
    if (--parent.untakenDependents != 0) return;
    released = std::move(parent.made);
    parent.made.reset();
  }

  const Needs& NeedsOf(std::size_t index) const { return needs_[index]; }
  std::optional<platform::HeldFolder> TakeMade(std::size_t index) { return std::move(entries_[index].made); }

 private:
  void Finished(std::size_t index, CreationEngine::Shared& results) {
    if (--entries_[index].unfinishedNeeds == 0) results.ReadyLocked(index);
  }

  const std::vector<Needs> needs_;
  const std::shared_ptr<const MakeEntry> make_;
  std::vector<Entry> entries_;
};

// Entries made past the end, deepest first, through their parents' held folders.
void TakeBackLate(Table& table, CreationEngine& engine, std::size_t taken, const TakeBack& takeBack) {
  for (std::size_t index = table.Count(); index-- > taken;) {
    bool made = false;
    Parent parent{nullptr, {}};
    engine.Locked([&] {
      made = table.Made(index);
      if (const auto above = table.NeedsOf(index).parent; made && above) parent = table.ParentOf(*above);
    });
    if (made) takeBack(index, parent);
  }
}

}  // namespace

Outcome Run(std::vector<Needs> needs, std::shared_ptr<const MakeEntry> make, const TakeResult& take,
            const TakeBack& takeBack, platform::WorkProgress* progress) {
  Outcome outcome;
  const auto table = std::make_shared<Table>(std::move(needs), std::move(make));
  const std::size_t count = table->Count();
  const parallel_requests::Budget budget = parallel_requests::DescriptorBudget();
  CreationEngine engine(
      {std::min({kCreationsInFlight, budget.workers, std::max<std::size_t>(count, 1)}),
       std::min(kMadeAhead, budget.creationHeld)},
      [table = table.get()](std::size_t index, CreationEngine::Shared& results, bool ahead) {
        table->Make(index, results, ahead);
      },
      table);
  table->ReadyFirst(engine);
  std::size_t index = 0;
  for (; index < count; ++index) {
    if (progress != nullptr && progress->StopRequested()) {
      outcome.stopped = true;
      break;
    }
    bool done = false;
    // The window answers while a slow creation is on its way.
    while (!(done = engine.WaitFor(index, [&] { return table->Done(index); }))) {
      if (progress == nullptr) continue;
      progress->FoldersSoFar(index);
      if (progress->StopRequested()) break;
    }
    if (!done) {
      outcome.stopped = true;
      break;
    }
    ++outcome.taken;
    platform::CreationResult code;
    std::optional<platform::HeldFolder> released;
    engine.Locked([&] {
      code = table->Code(index);
      table->Taken(index, released);
    });
    if (!take(index, code)) break;
  }
  if (outcome.taken < count) {
    // What is under way is waited for, so that it is taken back too: after
    // a refusal until the user stops, after a stop for a few slices, in
    // which an answering file system ends its requests.
    // A request that does not answer may hold its folder locked, so that
    // a take-back there would wait as long: then what was made stays.
    int slices = 0;
    const bool settled = engine.Settle([&] {
      if (!outcome.stopped && progress != nullptr && progress->StopRequested()) outcome.stopped = true;
      return outcome.stopped ? ++slices < kSlicesAfterStop : true;
    });
    engine.Leave();
    if (settled) TakeBackLate(*table, engine, outcome.taken, takeBack);
  }
  engine.Leave();
  outcome.kept.resize(count);
  engine.Locked([&] {
    for (std::size_t i = 0; i < outcome.taken; ++i) {
      if (table->NeedsOf(i).keep && table->Made(i)) outcome.kept[i] = table->TakeMade(i);
    }
  });
  return outcome;
}

}  // namespace parallel_creation
