#include "Make/creation_pipeline.h"

#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

#include "platform/mounts.h"
#include "shared/making/parallel_requests.h"

namespace create {

namespace {

// After a stop, slices to wait for the worker to end its batch and take
// back what it made ahead; one that stays inside a request past them is let go.
constexpr int kSlicesForTheWorkerAfterStop = 20;

}  // namespace

struct CreationPipeline::Batches {
  Batches(PasteState& state, platform::UserDialogs& dialogs)
      : dialogs(dialogs),
        callingThread(std::this_thread::get_id()),
        maker(state, [this](const std::string& message) { Show(message); }) {}

  // On the worker: waits until the calling thread has shown the message, after the walk.
  void Show(const std::string& message) {
    if (std::this_thread::get_id() == callingThread) {
      dialogs.ShowMessage(message);
      return;
    }
    {
      std::lock_guard lock(mutex);
      if (leaving) return;
      waiting = message;
    }
    // Wakes the calling thread if it waits for this batch.
    results->Record([] {});
    std::unique_lock lock(mutex);
    shown.wait(lock, [&] { return !waiting || leaving; });
  }

  std::optional<std::string> Waiting() {
    std::lock_guard lock(mutex);
    return waiting;
  }

  void Shown() {
    {
      std::lock_guard lock(mutex);
      waiting.reset();
    }
    shown.notify_all();
  }

  // The calling thread shows nothing more: a waiting worker goes on without it.
  void Leave() {
    {
      std::lock_guard lock(mutex);
      leaving = true;
      waiting.reset();
    }
    shown.notify_all();
  }

  // On the worker: the next batch, in the walk's order.
  void Make(std::size_t index, BatchEngine::Shared& shared) {
    results = &shared;
    std::vector<std::string> batch;
    bool pairEnded = false;
    shared.Locked([&] {
      batch = std::move(found[index]);
      pairEnded = ended;
    });
    std::exception_ptr shortOfMemory;
    try {
      if (!pairEnded) pairEnded = !maker.MakeBatch(batch, &relay);
    } catch (const std::bad_alloc&) {
      pairEnded = true;
      shortOfMemory = std::current_exception();
    }
    shared.Record([&] {
      ended = pairEnded;
      made = index + 1;
      if (shortOfMemory) failure = shortOfMemory;
    });
  }

  platform::UserDialogs& dialogs;
  const std::thread::id callingThread;
  ListedFolderMaker maker;
  StopRelay relay;
  BatchEngine::Shared* results = nullptr;  // the worker's, set as it starts a batch
  // Under the engine's lock:
  std::vector<std::vector<std::string>> found;  // handed over, in the walk's order
  std::size_t made = 0;                         // batches done
  bool ended = false;                           // the pair has ended: later batches make nothing
  std::exception_ptr failure;                   // memory ran short in a batch: the calling thread's to meet
  // Under `mutex`:
  std::mutex mutex;
  std::condition_variable shown;
  std::optional<std::string> waiting;  // a refusal the calling thread is to show
  bool leaving = false;
};

namespace {

// A walk's names are made as found: none is numbered by a {連番:N} it reads.
PasteState& AsWalked(PasteState& state) {
  state.serialEntries.emplace();
  return state;
}

}  // namespace

CreationPipeline::CreationPipeline(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress)
    : state_(state),
      dialogs_(dialogs),
      progress_(progress),
      batches_(std::make_shared<Batches>(AsWalked(state), dialogs)) {}

CreationPipeline::~CreationPipeline() {
  if (engine_ == nullptr) return;
  // Left without Finish (by an exception): the worker makes nothing more.
  batches_->relay.stop = true;
  batches_->Leave();
  engine_->Leave();
}

// Nothing is made in the target before the worker starts, so until then no
// listing can hold anything this pair made.
std::optional<platform::FolderIdentity> CreationPipeline::Target() { return target_; }

bool CreationPipeline::MadeInTarget(const std::string& name) { return batches_->maker.MadeInTarget(name); }

// The walk may only overlap the making where it knows every folder made in
// the target by its identity, whatever path reaches it: the target and the
// source on one local disk, and no other file system mounted below the
// source for the walk to cross onto (a second view of the target, such as a
// user-space mount of it or an overlay over it, shows its folders under
// other identities).
std::optional<platform::FolderIdentity> CreationPipeline::OverlapTarget() const {
  const platform::HeldFolder& target = batches_->maker.Target();
  const std::optional<platform::FolderIdentity> identity = target.Identity();
  if (!identity || !batches_->maker.TargetOnLocalDisk()) return std::nullopt;
  const std::optional<platform::FolderIdentity> source = platform::HeldFolder::Named(state_.currentSource).Identity();
  if (!source || source->device != identity->device) return std::nullopt;
  if (platform::MountsBelow(state_.currentSource) != std::optional(false)) return std::nullopt;
  return identity;
}

bool CreationPipeline::StartWorker() {
  // Nothing bounds the batches made ahead: the calling thread takes them only after the walk.
  engine_ = std::make_unique<BatchEngine>(
      ordered_work::Limits{1, std::numeric_limits<std::size_t>::max()},
      [batches = batches_.get()](std::size_t index, BatchEngine::Shared& shared, bool) {
        batches->Make(index, shared);
      },
      batches_);
  engine_->StartWorkersNow();
  if (engine_->Workers() > 0) return true;
  engine_.reset();
  return false;
}

void CreationPipeline::EntriesFound(std::vector<std::string>& entries) {
  if (entries.size() < kBatchEntries) return;
  if (!targetAsked_) {
    targetAsked_ = true;
    target_ = OverlapTarget();
  }
  if (!target_) return;
  if (engine_ == nullptr && !StartWorker()) {
    // No thread to spare: the walk ends first, as where overlap is not safe.
    target_.reset();
    return;
  }
  HandOver(entries);
  Report();
}

void CreationPipeline::HandOver(std::vector<std::string>& entries) {
  Batches& batches = *batches_;
  engine_->Record([&] {
    // A pair that has ended takes no more.
    if (batches.ended) return;
    batches.found.push_back(std::move(entries));
    engine_->ReadyLocked(handedOver_++);
  });
  entries.clear();
}

bool CreationPipeline::Finish(std::vector<std::string>& rest) {
  if (engine_ != nullptr) {
    if (state_.stopped) batches_->relay.stop = true;
    if (!rest.empty()) HandOver(rest);
    if (!TakeBatches()) {
      // The worker is still inside a request: what it made cannot be told.
      batches_->Leave();
      engine_->Leave();
      state_.foldersHandled += batches_->maker.Handled();
      state_.stopped = true;
      rest.clear();
      return true;
    }
    engine_->Leave();
    // Met on the calling thread as if it had happened there.
    if (batches_->failure) std::rethrow_exception(batches_->failure);
  } else {
    // The walk ended first: this pair's count is known before it is made.
    if (progress_ != nullptr) progress_->SetTotal(state_.foldersHandled + rest.size());
    batches_->maker.MakeBatch(rest, progress_);
  }
  rest.clear();
  return batches_->maker.MergeInto(state_);
}

// Lets the window answer meanwhile.
bool CreationPipeline::TakeBatches() {
  Batches& batches = *batches_;
  int slicesAfterStop = 0;
  for (std::size_t index = 0; index < handedOver_;) {
    bool done = false;
    std::optional<std::string> message;
    const bool woken = engine_->WaitFor(index, [&] {
      done = batches.made > index;
      if (!done) message = batches.Waiting();
      return done || message.has_value();
    });
    if (message) {
      dialogs_.ShowMessage(*message);
      batches.Shown();
      continue;
    }
    if (woken && done) {
      ++index;
      continue;
    }
    if (progress_ != nullptr) {
      Report();
      if (progress_->StopRequested()) batches.relay.stop = true;
    }
    if (batches.relay.stop && ++slicesAfterStop > kSlicesForTheWorkerAfterStop) return false;
  }
  return true;
}

void CreationPipeline::Report() {
  if (progress_ != nullptr) progress_->FoldersSoFar(state_.foldersHandled + batches_->maker.Handled());
}

}  // namespace create
