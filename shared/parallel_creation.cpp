#include "shared/parallel_creation.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>

#include "shared/parallel_requests.h"

namespace parallel_creation {
namespace {

constexpr std::size_t kCreationsInFlight = 16;
// How far the creations may run ahead of the entries taken, so that a run
// ended early leaves little to take back.
constexpr std::size_t kMadeAhead = 4 * kCreationsInFlight;

struct Entry {
  std::optional<platform::CreationResult> code;  // set once made or refused
  std::optional<platform::HeldFolder> made;
  std::vector<std::size_t> dependents;   // made in its folder
  std::vector<std::size_t> followers;    // only waiting for it
  std::size_t unfinishedDependents = 0;  // the held folder is let go at zero
  std::size_t unfinishedNeeds = 0;       // started at zero
};

class Creators {
 public:
  Creators(const std::vector<Needs>& needs, const MakeEntry& make)
      : needs_(needs), make_(make), entries_(needs.size()) {
    for (std::size_t i = 0; i < needs.size(); ++i) {
      Entry& entry = entries_[i];
      if (const auto parent = needs[i].parent) {
        entries_[*parent].dependents.push_back(i);
        ++entries_[*parent].unfinishedDependents;
        ++entry.unfinishedNeeds;
      }
      if (const auto after = needs[i].after; after && after != needs[i].parent) {
        entries_[*after].followers.push_back(i);
        ++entry.unfinishedNeeds;
      }
      if (entry.unfinishedNeeds == 0) ready_.push(i);
    }
  }
  Creators(const Creators&) = delete;
  Creators& operator=(const Creators&) = delete;
  ~Creators() { Close(); }

  // No more entries are started; waits for those under way.
  void Close() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  // The code of entry `index` once it is done; nothing when the wait slice
  // ran out first. An entry no worker has taken yet is made right here: on a
  // fast disk the run then needs no worker at all.
  std::optional<platform::CreationResult> WaitFor(std::size_t index) {
    std::unique_lock lock(mutex_);
    if (!workersTried_ && slow_.WorkersWanted()) {
      workersTried_ = true;
      parallel_requests::StartWorkers(workers_, std::min(kCreationsInFlight, entries_.size()), [this] { Work(); });
    }
    if (!entries_[index].code && !ready_.empty() && ready_.top() == index) {
      ready_.pop();
      const Started started = Start(index);
      lock.unlock();
      slow_.Time([&] { MakeAndFinish(index, started); });
      lock.lock();
    }
    if (!finished_.wait_for(lock, parallel_requests::kWaitSlice, [&] { return entries_[index].code.has_value(); })) {
      return std::nullopt;
    }
    next_ = index + 1;
    workAvailable_.notify_all();
    return entries_[index].code;
  }

  // After Close: was the entry made?
  bool Made(std::size_t index) const {
    return entries_[index].code && entries_[index].code->code == platform::creation_code::kCreated;
  }

 private:
  struct Started {
    Parent parent;
    bool hold;
  };

  // Under the lock: what entry `index` needs from its dependency. The
  // dependency's held folder stays until its last dependent has finished.
  Started Start(std::size_t index) const {
    Started started{{nullptr, {}}, !entries_[index].dependents.empty()};
    if (const auto parent = needs_[index].parent) {
      const Entry& above = entries_[*parent];
      started.parent = {above.made ? &*above.made : nullptr, *above.code};
    }
    return started;
  }

  void MakeAndFinish(std::size_t index, const Started& started) {
    std::optional<platform::HeldFolder> made;
    const platform::CreationResult code = make_(index, started.parent, started.hold, made);
    {
      std::lock_guard lock(mutex_);
      Entry& entry = entries_[index];
      entry.code = code;
      entry.made = std::move(made);
      for (const std::size_t dependent : entry.dependents) Finished(dependent);
      for (const std::size_t follower : entry.followers) Finished(follower);
      if (const auto parent = needs_[index].parent) {
        Entry& above = entries_[*parent];
        if (--above.unfinishedDependents == 0) above.made.reset();
      }
    }
    finished_.notify_all();
    workAvailable_.notify_all();
  }

  // Under the lock: one need of entry `index` has finished.
  void Finished(std::size_t index) {
    if (--entries_[index].unfinishedNeeds == 0) ready_.push(index);
  }

  void Work() {
    for (;;) {
      std::size_t index = 0;
      Started started{};
      {
        std::unique_lock lock(mutex_);
        workAvailable_.wait(lock, [&] { return closing_ || (!ready_.empty() && ready_.top() < next_ + kMadeAhead); });
        if (closing_) return;
        index = ready_.top();
        ready_.pop();
        started = Start(index);
      }
      MakeAndFinish(index, started);
    }
  }

  const std::vector<Needs>& needs_;
  const MakeEntry& make_;
  parallel_requests::SlowRequests slow_;  // the calling thread's own creations
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable finished_;
  std::vector<Entry> entries_;
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready_;
  std::size_t next_ = 0;  // the first entry not yet taken
  bool closing_ = false;
  bool workersTried_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

Outcome Run(const std::vector<Needs>& needs, const MakeEntry& make, const TakeResult& take,
            platform::WorkProgress* progress) {
  Outcome outcome;
  Creators creators(needs, make);
  std::size_t index = 0;
  for (; index < needs.size(); ++index) {
    if (progress != nullptr && progress->StopRequested()) {
      outcome.stopped = true;
      break;
    }
    std::optional<platform::CreationResult> code;
    // The window answers while a slow creation is on its way.
    while (!(code = creators.WaitFor(index))) {
      if (progress == nullptr) continue;
      progress->FoldersSoFar(index);
      if (progress->StopRequested()) break;
    }
    if (!code) {
      outcome.stopped = true;
      break;
    }
    ++outcome.taken;
    if (!take(index, *code)) break;
  }
  creators.Close();
  outcome.madeLate.assign(needs.size(), false);
  for (std::size_t later = outcome.taken; later < needs.size(); ++later) outcome.madeLate[later] = creators.Made(later);
  return outcome;
}

}  // namespace parallel_creation
