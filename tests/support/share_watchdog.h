#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/support/slow_share.h"

// For a test of code that must not wait on a request the share holds: after
// `patience` the share answers anyway, so code that does wait ends and the
// test fails on Answered() instead of hanging.
class ShareWatchdog {
 public:
  explicit ShareWatchdog(SlowShare& share, std::chrono::seconds patience = std::chrono::seconds(30))
      : thread_([this, &share, patience] {
          std::unique_lock lock(mutex_);
          if (ended_.wait_for(lock, patience, [this] { return done_; })) return;
          answered_ = true;
          lock.unlock();
          share.Answer();
        }) {}
  ~ShareWatchdog() { End(); }
  ShareWatchdog(const ShareWatchdog&) = delete;
  ShareWatchdog& operator=(const ShareWatchdog&) = delete;

  // True when the share had to answer for the code under test to go on.
  bool Answered() {
    End();
    return answered_;
  }

 private:
  void End() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool answered_ = false;
  std::thread thread_;
};
