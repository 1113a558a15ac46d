#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Make/listed_folders.h"
#include "Make/paste_state.h"
#include "Make/source_tree.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace paste {

// Makes a pair's entries on a thread of its own while the walk still finds
// more, so that listing the source and making the folders overlap, when the
// target is on the source's local disk and the walk cannot leave it (where
// the walk knows the target by its identity, whatever path reaches it;
// elsewhere the walk ends first). The
// messages of refused entries wait until the walk is over, as if it had
// ended before the first folder was made, and the making waits at each
// until it has been shown. A pair too small for one batch is made on the
// calling thread once the walk is over. Every call to the dialogs and the
// progress stays on the calling thread.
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
  bool MadeInTarget(const std::string& name) override { return maker_.MadeInTarget(name); }

  // The walk is over and `rest` are its last entries (none after a failed
  // or stopped walk). Makes what is left, shows the held messages and puts
  // the outcome into the state; false when no numbered name could be made.
  bool Finish(std::vector<std::string>& rest);

  // For the walk: once folders are made meanwhile, its reports give the
  // folders made so far; until then its own count.
  platform::WorkProgress* WalkProgress() { return progress_ != nullptr ? &walkProgress_ : nullptr; }

 private:
  // The maker's view of the window while it runs on its own thread.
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
      if (pipeline_.worker_.joinable()) {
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

  std::optional<platform::FolderIdentity> OverlapTarget() const;
  // Hands the thread the walk's last entries and tells it that no more come.
  void EndWalk(std::vector<std::string>& rest);
  void Work();
  void Show(const std::string& message);
  void Report();
  void WaitForWorker();

  PasteState& state_;
  platform::UserDialogs& dialogs_;
  platform::WorkProgress* progress_;
  const std::thread::id callingThread_;
  MadeSoFar walkProgress_{*this};
  StopRelay relay_;
  ListedFolderMaker maker_;
  // Asked when the first batch is full, so that small pairs need not ask;
  // set before the thread starts, and only where it may start.
  bool targetAsked_ = false;
  std::optional<platform::FolderIdentity> target_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<std::string>> batches_;  // found, not yet taken by the thread
  std::optional<std::string> message_;             // a refusal waiting to be shown
  bool walkOver_ = false;
  bool workerDone_ = false;
  std::thread worker_;
};

}  // namespace paste
