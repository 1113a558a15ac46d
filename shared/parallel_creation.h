#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/file_system.h"
#include "platform/work_progress.h"

// Makes many folders at once on a few worker threads, so a file system that
// answers each request late (a network share) keeps several in flight, and
// a folder only after the one it depends on (its parent) is done. The calling
// thread sees the entries in their order, as a run one at a time would, and
// makes every call to the progress.
namespace parallel_creation {

// Where an entry is made: the folder its dependency made and holds, or
// nothing with the dependency's result (kCreated for an entry without one).
struct Parent {
  const platform::HeldFolder* folder;
  platform::CreationResult result;
};

// Makes entry `index` in `parent`; gives the creation result and, when `hold`
// (later entries depend on it), holds what it made in `made`. Runs on a
// worker thread.
using MakeEntry = std::function<platform::CreationResult(std::size_t index, Parent parent, bool hold,
                                                         std::optional<platform::HeldFolder>& made)>;

// Called on the calling thread for each entry in order with its result; false
// ends the run there: no entry after it is started any more.
using TakeResult = std::function<bool(std::size_t index, const platform::CreationResult& result)>;

struct Outcome {
  std::size_t taken = 0;       // entries handed to TakeResult
  bool stopped = false;        // the user asked to stop
  std::vector<bool> madeLate;  // made (kCreated) though after the last entry taken
};

// What an entry waits for: the earlier entry whose folder it is made in, and
// an earlier entry it must simply come after (a name equal but for case).
struct Needs {
  std::optional<std::size_t> parent;
  std::optional<std::size_t> after;
};

// An entry runs only after what it needs has finished.
Outcome Run(const std::vector<Needs>& needs, const MakeEntry& make, const TakeResult& take,
            platform::WorkProgress* progress);

}  // namespace parallel_creation
