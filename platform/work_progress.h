#pragma once

#include <cstddef>

namespace platform {

// Long work (a scan, a creation run, a paste) reports how far it has got, so
// the window can show progress instead of looking hung, and asks whether the
// user wants it stopped. Both are called only on the thread that started the
// work. Results and messages do not depend on the reports.
class WorkProgress {
 public:
  // How many folders pass between two reports: often enough that a slow
  // file system still sees the window answer, cheap since a report is a
  // clock read when nothing is due.
  static constexpr std::size_t kReportEvery = 64;

  virtual ~WorkProgress() = default;
  // Called now and then with the number of folders handled so far.
  virtual void FoldersSoFar(std::size_t count) = 0;
  // True once the user asked to stop: the work ends at the next folder.
  virtual bool StopRequested() { return false; }
};

}  // namespace platform
