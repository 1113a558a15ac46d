#pragma once

#include <cstddef>

// Long work (a scan, a creation run) reports how far it has got, so the
// window can show progress instead of looking hung. Results and messages do
// not depend on it.
class WorkProgress {
 public:
  virtual ~WorkProgress() = default;
  // Called now and then with the number of folders handled so far.
  virtual void FoldersSoFar(std::size_t count) = 0;
};
