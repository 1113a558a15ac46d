#pragma once

#include <cstddef>

// Long work (a scan, a creation run) reports how far it has got, so the
// window can show progress instead of looking hung. Results and messages do
// not depend on it.
class WorkProgress {
 public:
  // How many folders pass between two reports: often enough that a slow
  // file system still sees the window answer, cheap since a report is a
  // clock read when nothing is due.
  static constexpr std::size_t kReportEvery = 64;

  virtual ~WorkProgress() = default;
  // Called now and then with the number of folders handled so far.
  virtual void FoldersSoFar(std::size_t count) = 0;
};
