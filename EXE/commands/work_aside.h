#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/work_progress.h"
#include "shared/parallel_requests.h"

namespace commands {

// Runs `work` on a thread of its own while the calling thread tells
// `progress` (the item in `shown`), so the window paints and 中止 answers
// even when the work waits for ever (a file on a share that does not
// answer). Nothing once a stop was asked: the thread is let go with what it
// owns, so `work` must own everything it touches. Without a progress to tell,
// or when the system refuses a thread, the work runs here.
template <typename Work>
auto RunAside(Work work, platform::WorkProgress* progress, const std::string& shown)
    -> std::optional<decltype(work())> {
  using Result = decltype(work());
  if (progress == nullptr) return work();
  struct Outcome {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
  };
  const auto outcome = std::make_shared<Outcome>();
  // Shared, so a refused thread leaves it here to run.
  const auto owned = std::make_shared<Work>(std::move(work));
  try {
    std::thread([outcome, owned] {
      Result result = (*owned)();
      {
        std::lock_guard lock(outcome->mutex);
        outcome->result = std::move(result);
      }
      outcome->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return (*owned)();
  }
  progress->Listing(shown);
  std::unique_lock lock(outcome->mutex);
  while (!outcome->done.wait_for(lock, parallel_requests::kWaitSlice, [&] { return outcome->result.has_value(); })) {
    lock.unlock();
    progress->FoldersSoFar(0);
    if (progress->StopRequested()) return std::nullopt;
    lock.lock();
  }
  return std::move(outcome->result);
}

}  // namespace commands
