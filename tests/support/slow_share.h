#pragma once

#include <string>

// Our simulated share mounted over a backing folder for the length of a
// test: every request is answered after a delay, as by a network share, and
// with `foldCase` every path is lower-cased on its way to the backing folder,
// as on a share that ignores case. Every user may use it (root only).
// With `hangOn`, requests for a path whose last level has that name do not
// answer until Answer() (or the end of the share); with `hangOnly`, only
// those of one kind: "lookup" (a path's attributes), "opendir" or "mkdir".
class SlowShare {
 public:
  SlowShare(const std::string& backing, const std::string& mountPoint, unsigned delayMicroseconds = 1000,
            bool foldCase = false, const std::string& hangOn = "", const std::string& hangOnly = "");
  SlowShare(const SlowShare&) = delete;
  SlowShare& operator=(const SlowShare&) = delete;
  ~SlowShare();
  bool mounted() const { return mounted_; }
  // Why it is not mounted, for the failure message.
  const std::string& reason() const { return reason_; }
  // The requests that did not answer answer now, and all later ones.
  void Answer();
  // A request the share holds back is waiting now: it has not answered.
  bool Waiting() const;

 private:
  std::string backing_;
  std::string mountPoint_;
  std::string hangOn_;
  bool answered_ = false;
  bool mounted_ = false;
  std::string reason_;
};
