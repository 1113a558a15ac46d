#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

#include "shared/making/parallel_requests.h"
#include "shared/making/thread_annotations.h"

// Requests whose results the calling thread takes one by one in a fixed
// order (the walk's folders, the plan's entries), done side by side on worker
// threads when they answer slowly (a network share). Until workers start, the
// calling thread does each request itself as it needs it; they start once
// its own requests turn slow, or at once (StartWorkersNow). Once they have
// started, the request the calling thread waits for goes to a worker as well,
// unless Limits::callerDoesItsOwn has the calling thread do it while no
// worker has taken it yet. HandOverTheFirst gives the requests the calling
// thread waits for to one worker until Placed tells where the work is. Every
// result is taken on the calling thread, which can let the window answer
// while it waits: a WaitFor for a worker's request returns after one slice at
// most, while a request the calling thread does itself (before the workers
// start, with callerDoesItsOwn, or when the system refused every thread)
// lasts as long as the file system takes to answer it.
namespace ordered_work {

struct Limits {
  std::size_t workers;  // requests in flight on worker threads, at most
  // Done by workers, not yet taken by the calling thread, at most; an Admit
  // counts the look-ahead instead.
  std::size_t ahead;
  // The calling thread does the request it waits for itself when no worker
  // has started it, even beside workers: for requests that never hang (a
  // local disk), where handing it over would cost more than doing it.
  bool callerDoesItsOwn = false;
};

// `Item` names one request (cheap to copy, compared with ==); `Later` orders
// the ready requests so that the one the calling thread takes first comes
// out on top (as for std::priority_queue).
template <typename Item, typename Later>
class Engine {
 public:
  class Shared;
  // `ahead`: done by a worker before the calling thread waits for it (its
  // result may never be taken), rather than by the calling thread itself.
  using Perform = std::function<void(Item item, Shared& results, bool ahead)>;
  // Asked under the lock whether a worker may start the ready `item` before
  // the calling thread waits for it; true counts it as started. For requests
  // of different sizes, whose look-ahead the caller counts itself and frees
  // through MadeRoom; without it, at most limits.ahead requests go ahead.
  using Admit = std::function<bool(const Item& item)>;

  // `perform` does one request without the lock and records its outcome
  // through results.Record. `keepAlive` owns whatever `perform` touches: a
  // worker still inside a request when the engine is left keeps it, so the
  // calling thread never waits for a request that does not answer.
  Engine(Limits limits, Perform perform, std::shared_ptr<const void> keepAlive = {}, Admit admit = {})
      : shared_(std::make_shared<Shared>(limits, std::move(perform), std::move(keepAlive), std::move(admit))) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine() { Leave(); }

  // What requests record their outcome through; it lives as long as any
  // worker does.
  class Shared {
   public:
    Shared(Limits limits, Perform perform, std::shared_ptr<const void> keepAlive, Admit admit)
        : limits(limits), perform(std::move(perform)), keepAlive(std::move(keepAlive)), admit(std::move(admit)) {}

    // Under the lock, inside Record: `item` may start.
    void ReadyLocked(Item item) REQUIRES(mutex) { ready.push(item); }

    // For the analysis, inside what Record and Locked run: their lock is held.
    void HeldByRecord() const ASSERT_CAPABILITY(mutex) {}

    // Runs `record` under the lock (the outcome of a request, new ready
    // requests), then wakes whoever waits for it: as many workers as there
    // are new requests, since every waking worker contends for the lock.
    template <typename Recording>
    void Record(const Recording& record) {
      std::size_t readied = 0;
      {
        thread_safety::MutexLock lock(mutex);
        const std::size_t before = ready.size();
        record();
        readied = ready.size() > before ? ready.size() - before : 0;
      }
      finished.notify_all();
      if (readied == 1) {
        workAvailable.notify_one();
      } else if (readied > 1) {
        workAvailable.notify_all();
      }
    }

    // Runs `inspect` under the lock, waking nobody.
    template <typename Inspection>
    void Locked(const Inspection& inspect) {
      thread_safety::MutexLock lock(mutex);
      inspect();
    }

   private:
    friend class Engine;
    const Limits limits;
    const Perform perform;
    const std::shared_ptr<const void> keepAlive;
    const Admit admit;
    thread_safety::Mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable finished;
    std::priority_queue<Item, std::vector<Item>, Later> ready GUARDED_BY(mutex);
    std::size_t ahead GUARDED_BY(mutex) = 0;  // taken by a worker, not yet by the calling thread
    std::size_t busy GUARDED_BY(mutex) = 0;   // workers inside a request
    std::optional<Item> wanted GUARDED_BY(mutex);
    bool closing GUARDED_BY(mutex) = false;
    // Only the request the calling thread waits for may start: one worker
    // stands in for the calling thread until the file system is known.
    bool onlyWanted GUARDED_BY(mutex) = false;
  };

  template <typename Inspection>
  void Locked(const Inspection& inspect) {
    shared_->Locked(inspect);
  }
  // Under the lock, or before the first wait, when no worker has started
  // yet to contend for it: `item` may start. The analysis cannot see the
  // second case, so it is not asked.
  void ReadyLocked(Item item) NO_THREAD_SAFETY_ANALYSIS { shared_->ReadyLocked(item); }
  // Before any request is ready: room for `items` ready at once, so that
  // recording an outcome on a worker asks for no memory, which a worker
  // could not do without.
  void Reserve(std::size_t items) {
    std::vector<Item> room;
    room.reserve(items);
    thread_safety::MutexLock lock(shared_->mutex);
    shared_->ready = std::priority_queue<Item, std::vector<Item>, Later>(Later{}, std::move(room));
  }
  template <typename Recording>
  void Record(const Recording& record) {
    shared_->Record(record);
  }
  // Runs `record` under the lock, which frees room ahead under the caller's
  // own Admit; when it says so (room an admission lacked before), wakes the
  // workers that wait for it.
  template <typename Recording>
  void MadeRoom(const Recording& record) {
    bool wake = false;
    shared_->Locked([&] { wake = record(); });
    if (wake) shared_->workAvailable.notify_all();
  }

  // For the calling thread, in the order the results are taken: true once
  // `done()` (asked under the lock) holds for `item`, false when the wait
  // slice ran out first. Without workers the item is done right here when it
  // is ready; workers start once the calling thread's own requests are slow,
  // unless the requests were handed over from the start.
  template <typename Done>
  bool WaitFor(Item item, const Done& done) {
    thread_safety::MutexLock lock(shared_->mutex);
    if (!allStarted_ && !handingOver_ && slow_.WorkersWanted()) StartTheRestLocked();
    bool taken = done();
    if (!taken) {
      const bool next = !shared_->ready.empty() && shared_->ready.top() == item;
      // Until the workers are all wanted, a worker standing in is for a request
      // that might wait long, not for one the calling thread does quickly.
      const bool ownTurn = shared_->limits.callerDoesItsOwn || (!allStarted_ && !handingOver_);
      if (workers_.empty() || (next && ownTurn)) {
        if (!next) return false;
        shared_->ready.pop();
        lock.Unlock();
        slow_.Time([&] { shared_->perform(item, *shared_, false); });
        return true;
      }
      if (!shared_->wanted || !(*shared_->wanted == item)) {
        // The item the calling thread needs goes out even when the others ran
        // far ahead; a worker is woken only when it still waits to start.
        shared_->wanted = item;
        if (next) shared_->workAvailable.notify_one();
      }
      taken = shared_->finished.wait_for(lock.Native(), parallel_requests::kWaitSlice, done);
    }
    if (!taken) return false;
    if (!TakenLocked()) return true;
    lock.Unlock();
    shared_->workAvailable.notify_all();
    return true;
  }

  // Starts the workers now, for work meant to go on beside the calling
  // thread's own rather than only once requests are slow; a refused thread
  // leaves fewer, down to none (Workers() tells).
  void StartWorkersNow() {
    thread_safety::MutexLock lock(shared_->mutex);
    StartTheRestLocked();
  }

  // Before the first wait, where it is not known yet whether a request may
  // wait long (the first request finds out, as a walk's top is where the
  // walk learns its file system): one worker takes every request the
  // calling thread waits for, and none ahead, until Placed.
  void HandOverTheFirst() {
    thread_safety::MutexLock lock(shared_->mutex);
    if (allStarted_ || !workers_.empty()) return;
    handingOver_ = true;
    shared_->onlyWanted = true;
    parallel_requests::StartWorkers(workers_, 1, [shared = shared_] { Work(shared); });
  }

  // After HandOverTheFirst, once the first request told where the work is:
  // on a local disk the calling thread does its own requests again, workers
  // joining only once they turn slow; elsewhere every worker starts now.
  void Placed(bool onLocalDisk) {
    thread_safety::MutexLock lock(shared_->mutex);
    if (!handingOver_) return;
    handingOver_ = false;
    if (!onLocalDisk) StartTheRestLocked();
  }

  // No request starts any more; those under way end on their own.
  void Stop() {
    {
      thread_safety::MutexLock lock(shared_->mutex);
      shared_->closing = true;
    }
    shared_->workAvailable.notify_all();
  }

  // Stops, and waits slice by slice for the requests under way while
  // `keepWaiting()` says so; true once none is left.
  template <typename KeepWaiting>
  bool Settle(const KeepWaiting& keepWaiting) {
    Stop();
    thread_safety::MutexLock lock(shared_->mutex);
    for (;;) {
      if (shared_->finished.wait_for(lock.Native(), parallel_requests::kWaitSlice,
                                     [&]() REQUIRES(shared_->mutex) { return shared_->busy == 0; }))
        return true;
      lock.Unlock();
      if (!keepWaiting()) return false;
      lock.Lock();
    }
  }

  // Stops; workers that wait for work end and are joined, and workers still
  // inside a request are let go with what they touch.
  void Leave() {
    Stop();
    bool busy = false;
    {
      // A worker whose result was just taken may still be on its way out.
      thread_safety::MutexLock lock(shared_->mutex);
      busy = !shared_->finished.wait_for(lock.Native(), parallel_requests::kWaitSlice,
                                         [&]() REQUIRES(shared_->mutex) { return shared_->busy == 0; });
    }
    for (std::thread& worker : workers_) {
      if (busy) {
        worker.detach();
      } else {
        worker.join();
      }
    }
    workers_.clear();
  }

  // The workers started so far, for tests of the bounds.
  std::size_t Workers() const { return workers_.size(); }

 private:
  // Under the lock: every worker not yet started starts, each free to take
  // requests ahead.
  void StartTheRestLocked() REQUIRES(shared_->mutex) {
    if (allStarted_) return;
    allStarted_ = true;
    handingOver_ = false;
    if (workers_.size() < shared_->limits.workers) {
      parallel_requests::StartWorkers(workers_, shared_->limits.workers - workers_.size(),
                                      [shared = shared_] { Work(shared); });
    }
    if (std::exchange(shared_->onlyWanted, false)) shared_->workAvailable.notify_all();
  }

  // A result taken from a worker frees a place ahead; true when the workers
  // are to be told, once the lock is given up.
  bool TakenLocked() REQUIRES(shared_->mutex) {
    if (shared_->wanted) shared_->wanted.reset();
    if (shared_->admit || workers_.empty() || shared_->ahead == 0) return false;
    --shared_->ahead;
    return true;
  }

  // Under the lock: the top ready request may go to a worker now. The one
  // the calling thread waits for always may; the admission is asked last, as
  // its yes counts the request as started.
  static bool MayStart(Shared& shared) REQUIRES(shared.mutex) {
    if (shared.ready.empty()) return false;
    if (shared.wanted && *shared.wanted == shared.ready.top()) return true;
    if (shared.onlyWanted) return false;
    return shared.admit ? shared.admit(shared.ready.top()) : shared.ahead < shared.limits.ahead;
  }

  static void Work(const std::shared_ptr<Shared>& shared) {
    for (;;) {
      std::optional<Item> item;
      {
        thread_safety::MutexLock lock(shared->mutex);
        shared->workAvailable.wait(lock.Native(),
                                   [&]() REQUIRES(shared->mutex) { return shared->closing || MayStart(*shared); });
        if (shared->closing) return;
        item = shared->ready.top();
        shared->ready.pop();
        if (!shared->admit) ++shared->ahead;
        ++shared->busy;
      }
      shared->perform(*item, *shared, true);
      {
        thread_safety::MutexLock lock(shared->mutex);
        --shared->busy;
      }
      shared->finished.notify_all();
    }
  }

  std::shared_ptr<Shared> shared_;
  parallel_requests::SlowRequests slow_;  // the calling thread's own requests
  bool allStarted_ = false;               // every worker was asked for
  bool handingOver_ = false;              // the calling thread hands over what it waits for

  std::vector<std::thread> workers_;
};

}  // namespace ordered_work
