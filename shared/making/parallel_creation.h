#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/file_system.h"
#include "platform/work_progress.h"

// Makes many folders at once on a few worker threads, so a file system that
// answers each request late (a network share) keeps several in flight, and
// a folder only after the ones it depends on are done. The calling thread
// sees the entries in their order, as a run one at a time would, and makes
// every call to the progress.
namespace parallel_creation {

// Where an entry is made: the folder its parent entry made and holds, or
// nothing with the parent's result (kCreated for an entry without one).
struct Parent {
  const platform::HeldFolder* folder;
  platform::CreationResult result;
};

// What an entry waits for: the earlier entry whose folder it is made in, and
// an earlier entry it must simply come after (a name equal but for case).
// `keep`: the folder it makes is held and handed back after the run.
struct Needs {
  std::optional<std::size_t> parent;
  std::optional<std::size_t> after;
  bool keep = false;
};

// Makes entry `index` in `parent`; gives the creation result and, when `hold`
// (later entries are made in it), holds what it made in `made`. `ahead`:
// made before the run took its turn, so it may be taken back and should
// note the identity of what it made. Runs on a worker thread, possibly after
// the run has ended: whatever it touches must be owned by the function itself.
using MakeEntry = std::function<platform::CreationResult(std::size_t index, Parent parent, bool hold, bool ahead,
                                                         std::optional<platform::HeldFolder>& made)>;

// Called on the calling thread for each entry in order with its result; false
// ends the run there: no entry after it is started any more.
using TakeResult = std::function<bool(std::size_t index, const platform::CreationResult& result)>;

// After a run that ended early, for each entry made past the end, deepest
// first: remove it from `parent` (still held), if it is still the folder
// that was made.
using TakeBack = std::function<void(std::size_t index, Parent parent)>;

// Whether the folder that entry `index` made and holds is still where it
// belongs (a level renamed away meanwhile is not); asked before entries are
// made in it. When it is not, they get kPathNotFound, as below a link.
// Runs on a worker thread, as MakeEntry does, with the same ownership.
using StillInPlace = std::function<bool(std::size_t index, const platform::HeldFolder& held)>;

struct Outcome {
  std::size_t taken = 0;  // entries handed to TakeResult
  bool stopped = false;   // the user asked to stop
  // The memory ran short: the run ended as at a refusal, before the entry
  // after those taken, with what was made past it taken back.
  bool outOfMemory = false;
  // Entries made past the end that were not taken back, since what was still
  // under way was not waited for (a share that does not answer); those
  // requests may make more yet.
  std::size_t leftMade = 0;
  bool leftUnderWay = false;
  // The held folders of the entries marked `keep` that were taken and made.
  std::vector<std::optional<platform::HeldFolder>> kept;
};

// How the entries are spread over threads.
enum class Spread {
  // Worker threads only once the file system answers slowly: each request
  // then waits far longer than a hand-off costs.
  WhenSlow,
  // Workers from the first entry on, every request handed over (the calling
  // thread makes folders itself only when the system refused every thread):
  // on a network share or a user-space file system any request may wait
  // long, and the calling thread then still lets the window answer and hears
  // a stop. A worker takes up to 16 entries of one folder and makes them in
  // turn, a folder that gets sub-folders alone, so the requests in flight
  // are spread over different folders.
  OnShare,
  // Workers at once, each taking a group of entries made in one folder, the
  // calling thread making the next group itself when no worker has taken it:
  // on a local disk a request costs about as much as a hand-off, and folders
  // under different parents are made side by side. A run of few entries
  // (64 at most), one on a single core, or one with too few descriptors to
  // spare is paced as WhenSlow instead.
  SideBySide,
};

// An entry runs only after what it needs has finished. After an early end
// the run waits for the requests under way, so that what they made past the
// end is taken back too: after a refusal until they end or the user asks to
// stop; after a stop, when paced SideBySide until they end, else a few
// slices at most. A request still under way then is left to its worker, what was
// made past the end stays and is counted (leftMade, leftUnderWay), and the
// run returns.
Outcome Run(std::vector<Needs> needs, std::shared_ptr<const MakeEntry> make, const TakeResult& take,
            const TakeBack& takeBack, platform::WorkProgress* progress, Spread spread = Spread::WhenSlow,
            StillInPlace stillInPlace = {});

}  // namespace parallel_creation
