#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Make/listed_folders.h"
#include "Make/paste_state.h"
#include "Make/source_tree.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/making/ordered_work.h"

namespace create {

// Makes a pair's entries on a worker of its own while the walk still finds
// more, so that listing the source and making the folders overlap, when the
// target is on the source's local disk and the walk cannot leave it (where
// the walk knows the target by its identity, whatever path reaches it;
// elsewhere the walk ends first). The messages of refused entries wait
// until the walk is over, as if it had ended before the first folder was
// made, and the making waits at each until it has been shown. A pair too
// small for one batch, or one for which no thread is to be had, is made on
// the calling thread once the walk is over. Every call to the dialogs and
// the progress stays on the calling thread.
class CreationPipeline : public WalkListener {
 public:
  // Entries handed over together: one hand-off between the threads per batch.
  static constexpr std::size_t kBatchEntries = 1024;

  CreationPipeline(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress);
  CreationPipeline(const CreationPipeline&) = delete;
  CreationPipeline& operator=(const CreationPipeline&) = delete;
  ~CreationPipeline() override;

  // The walk found more entries: a full batch of them is taken from `entries` and handed on.
  void EntriesFound(std::vector<std::string>& entries) override;
  std::optional<platform::FolderIdentity> Target() override;
  bool MadeInTarget(const std::string& name) override;

  // The walk is over and `rest` are its last entries (none after a failed
  // or stopped walk). Makes what is left, shows the held messages and puts
  // the outcome into the state; false when no numbered name could be made.
  bool Finish(std::vector<std::string>& rest);

  // For the walk: once folders are made meanwhile, its reports give the
  // folders made so far; until then its own count.
  platform::WorkProgress* WalkProgress() { return progress_ != nullptr ? &walkProgress_ : nullptr; }

 private:
  // The maker's view of the window while it runs on the engine's worker.
  class StopRelay : public platform::WorkProgress {
   public:
    void FoldersSoFar(std::size_t) override {}
    bool StopRequested() override { return stop.load(std::memory_order_relaxed); }
    std::atomic<bool> stop{false};
  };
  class MadeSoFar : public platform::WorkProgress {
   public:
    explicit MadeSoFar(CreationPipeline& pipeline) : pipeline_(pipeline) {}
    void FoldersSoFar(std::size_t count) override {
      if (pipeline_.engine_ != nullptr) {
        pipeline_.Report();
      } else {
        pipeline_.progress_->FoldersSoFar(count);
      }
    }
    void Listing(const std::string& folder) override { pipeline_.progress_->Listing(folder); }
    bool StopRequested() override { return pipeline_.progress_->StopRequested(); }

   private:
    CreationPipeline& pipeline_;
  };
  // What the batches' worker touches; it outlives the pipeline when that
  // worker is let go inside a request that does not answer.
  struct Batches;
  // Batch after batch in the walk's order, on one worker started at once.
  using BatchEngine = ordered_work::Engine<std::size_t, std::greater<>>;

  std::optional<platform::FolderIdentity> OverlapTarget() const;
  // Starts the worker; false when no thread is to be had.
  bool StartWorker();
  void HandOver(std::vector<std::string>& entries);
  // Takes the batches' outcomes in order, showing the held messages as they
  // come; false when the worker was let go after a stop.
  bool TakeBatches();
  void Report();

  PasteState& state_;
  platform::UserDialogs& dialogs_;
  platform::WorkProgress* progress_;
  MadeSoFar walkProgress_{*this};
  std::shared_ptr<Batches> batches_;
  // Asked when the first batch is full, so that small pairs need not ask;
  // set before the worker starts, and only where it may start.
  bool targetAsked_ = false;
  std::optional<platform::FolderIdentity> target_;
  std::size_t handedOver_ = 0;  // batches given to the engine
  std::unique_ptr<BatchEngine> engine_;
};

}  // namespace create
