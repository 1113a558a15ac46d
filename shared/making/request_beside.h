#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/work_progress.h"
#include "shared/making/parallel_requests.h"

// One request that may wait long (the opening of a folder on a share), done
// on a thread of its own while the calling thread tells the work window and
// hears a stop, as the engine does for its workers' requests.
namespace request_beside {

// The request's result; nothing once the user asked to stop before it
// answered: it is then left to its thread, so it must own all it uses, and
// its result is dropped. The window is told `count` folders so far. Without
// a progress, or when no thread is to be had, the request runs here.
template <typename Request>
auto Await(platform::WorkProgress* progress, std::size_t count, Request request) -> std::optional<decltype(request())> {
  using Result = decltype(request());
  if (progress == nullptr) return request();
  struct Shared {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<Result> result;
  };
  auto shared = std::make_shared<Shared>();
  std::vector<std::thread> thread;
  parallel_requests::StartWorkers(thread, 1, [shared, request] {
    Result result = request();
    const std::lock_guard lock(shared->mutex);
    shared->result.emplace(std::move(result));
    shared->answered.notify_all();
  });
  if (thread.empty()) return request();
  // A request that answers within a slice is not told: the window is told
  // of waits, not of every request.
  std::unique_lock lock(shared->mutex);
  while (!shared->answered.wait_for(lock, parallel_requests::kWaitSlice, [&] { return shared->result.has_value(); })) {
    lock.unlock();
    progress->FoldersSoFar(count);
    if (progress->StopRequested()) {
      thread.front().detach();
      return std::nullopt;
    }
    lock.lock();
  }
  std::optional<Result> result = std::move(shared->result);
  lock.unlock();
  thread.front().join();
  return result;
}

}  // namespace request_beside
