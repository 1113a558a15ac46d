#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/file_system.h"

// What the parallel walk and the parallel creation share: when the calling
// thread lets the window answer, and when worker threads are worth starting.
namespace parallel_requests {

// How long the calling thread waits for a result before it lets the window answer.
inline constexpr std::chrono::milliseconds kWaitSlice{50};

// Counts the calling thread's own requests that were slow. Workers start
// once kSlowInARow requests in a row took kSlowRequest each: on a local disk
// the calling thread alone does the work, as quickly as one request at a
// time, and a single hiccup does not change that.
class SlowRequests {
 public:
  static constexpr std::chrono::microseconds kSlowRequest{500};
  static constexpr int kSlowInARow = 4;

  template <typename Request>
  void Time(Request&& request) {
    const auto start = std::chrono::steady_clock::now();
    request();
    inARow_ = std::chrono::steady_clock::now() - start >= kSlowRequest ? inARow_ + 1 : 0;
  }
  bool WorkersWanted() const { return inARow_ >= kSlowInARow; }

 private:
  int inARow_ = 0;
};

// How many folders a walk and a creation run may hold open, and how many
// requests each may have in flight (each holding a descriptor or two):
// together about half the open-file limit, which the window, the display
// connection and the libraries share, so that the limit is never what
// stops the work.
struct Budget {
  std::size_t walkHeld;
  std::size_t creationHeld;
  std::size_t workers;
};

inline Budget DescriptorBudget() {
  const std::size_t limit = platform::OpenFileLimit();
  return {std::max<std::size_t>(limit / 4, 1), std::max<std::size_t>(limit / 8, 1),
          std::max<std::size_t>(limit / 32, 1)};
}

// Starts up to `count` threads running `work`. The system may refuse threads
// (a user's process limit, memory for their stacks): the work goes on with
// those it has, down to none, since the calling thread does every request no
// worker has taken.
template <typename Work>
void StartWorkers(std::vector<std::thread>& workers, std::size_t count, const Work& work) {
  try {
    workers.reserve(workers.size() + count);
    for (std::size_t i = 0; i < count; ++i) workers.emplace_back(work);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace parallel_requests
