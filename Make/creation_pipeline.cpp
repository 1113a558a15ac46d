#include "Make/creation_pipeline.h"

#include "platform/mounts.h"
#include "shared/parallel_requests.h"

namespace paste {

CreationPipeline::CreationPipeline(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress)
    : state_(state),
      dialogs_(dialogs),
      progress_(progress),
      callingThread_(std::this_thread::get_id()),
      maker_(state, [this](const std::string& message) { Show(message); }) {}

CreationPipeline::~CreationPipeline() {
  if (!worker_.joinable()) return;
  // Left without Finish (by an exception): the thread makes nothing more.
  relay_.stop = true;
  std::vector<std::string> none;
  EndWalk(none);
  WaitForWorker();
}

// Nothing is made in the target before the thread starts, so until then no
// listing can hold anything this pair made.
std::optional<platform::FolderIdentity> CreationPipeline::Target() { return target_; }

// The walk may only overlap the making where it knows every folder made in
// the target by its identity, whatever path reaches it: the target and the
// source on one local disk, and no other file system mounted below the
// source for the walk to cross onto (a second view of the target, such as a
// user-space mount of it or an overlay over it, shows its folders under
// other identities).
std::optional<platform::FolderIdentity> CreationPipeline::OverlapTarget() const {
  const platform::HeldFolder& target = maker_.Target();
  const std::optional<platform::FolderIdentity> identity = target.Identity();
  if (!identity || !target.OnLocalDisk()) return std::nullopt;
  const std::optional<platform::FolderIdentity> source = platform::HeldFolder::Named(state_.currentSource).Identity();
  if (!source || source->device != identity->device) return std::nullopt;
  if (platform::MountsBelow(state_.currentSource) != std::optional(false)) return std::nullopt;
  return identity;
}

void CreationPipeline::EntriesFound(std::vector<std::string>& entries) {
  if (entries.size() < kBatchEntries) return;
  if (!targetAsked_) {
    targetAsked_ = true;
    target_ = OverlapTarget();
  }
  if (!target_) return;
  if (!worker_.joinable()) {
    std::vector<std::thread> started;
    parallel_requests::StartWorkers(started, 1, [this] { Work(); });
    if (started.empty()) {
      // No thread to spare: the walk ends first, as where overlap is not safe.
      target_.reset();
      return;
    }
    worker_ = std::move(started.front());
  }
  {
    std::lock_guard lock(mutex_);
    // A pair that has ended takes no more.
    if (!workerDone_) batches_.push_back(std::move(entries));
  }
  entries.clear();
  changed_.notify_all();
  Report();
}

bool CreationPipeline::Finish(std::vector<std::string>& rest) {
  if (worker_.joinable()) {
    if (state_.stopped) relay_.stop = true;
    EndWalk(rest);
    WaitForWorker();
  } else {
    // The walk ended first: this pair's count is known before it is made.
    if (progress_ != nullptr) progress_->SetTotal(state_.foldersHandled + rest.size());
    maker_.MakeBatch(rest, progress_);
  }
  rest.clear();
  return maker_.MergeInto(state_);
}

void CreationPipeline::EndWalk(std::vector<std::string>& rest) {
  {
    std::lock_guard lock(mutex_);
    if (!rest.empty()) batches_.push_back(std::move(rest));
    walkOver_ = true;
  }
  changed_.notify_all();
}

// Shows the held messages as they come and lets the window answer meanwhile.
void CreationPipeline::WaitForWorker() {
  std::unique_lock lock(mutex_);
  while (!workerDone_) {
    changed_.wait_for(lock, parallel_requests::kWaitSlice, [&] { return message_ || workerDone_; });
    if (message_) {
      const std::string message = *message_;
      lock.unlock();
      dialogs_.ShowMessage(message);
      lock.lock();
      message_.reset();
      changed_.notify_all();
      continue;
    }
    lock.unlock();
    if (progress_ != nullptr) {
      Report();
      if (progress_->StopRequested()) relay_.stop = true;
    }
    lock.lock();
  }
  lock.unlock();
  worker_.join();
}

void CreationPipeline::Work() {
  for (;;) {
    std::vector<std::string> batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !batches_.empty() || walkOver_; });
      if (batches_.empty()) break;
      batch = std::move(batches_.front());
      batches_.erase(batches_.begin());
    }
    if (!maker_.MakeBatch(batch, &relay_)) break;
  }
  {
    std::lock_guard lock(mutex_);
    workerDone_ = true;
  }
  changed_.notify_all();
}

// On the worker: waits until the calling thread has shown the message, after the walk.
void CreationPipeline::Show(const std::string& message) {
  if (std::this_thread::get_id() == callingThread_) {
    dialogs_.ShowMessage(message);
    return;
  }
  std::unique_lock lock(mutex_);
  message_ = message;
  changed_.notify_all();
  changed_.wait(lock, [&] { return !message_; });
}

void CreationPipeline::Report() {
  if (progress_ != nullptr) progress_->FoldersSoFar(state_.foldersHandled + maker_.Handled());
}

}  // namespace paste
