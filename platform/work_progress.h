#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

// What long work is at, which its window is named for and shows.
enum class WorkKind {
  Creation,  // folders made: the count of the total, with a bar
  Scan,      // folders read into the plan: the count, with the folder being read
  Paste,     // folders pasted: the count
  Save,      // a file written: the count, with the file
};

// Long work (a scan, a creation run, a paste) reports how far it has got, so
// the window can show progress instead of looking hung, and asks whether the
// user wants it stopped. All are called only on the thread that started the
// work. Results and messages do not depend on the reports.
class WorkProgress {
 public:
  // How many folders pass between two reports: often enough that a slow
  // file system still sees the window answer, cheap since a report is a
  // clock read when nothing is due.
  static constexpr std::size_t kReportEvery = 64;
  // How often at most a walk tells which folder it is listing.
  static constexpr std::chrono::milliseconds kListingEvery{100};

  virtual ~WorkProgress() = default;
  // Called now and then with the number of folders handled so far.
  virtual void FoldersSoFar(std::size_t count) = 0;
  // The number of folders the work comes to, once it is known: the counts
  // reported afterwards run up to it. 0 takes it back.
  virtual void SetTotal(std::size_t /*total*/) {}
  // A walk is listing `folder` now; told at most every kListingEvery.
  virtual void Listing(const std::string& /*folder*/) {}
  // True once the user asked to stop: the work ends at the next folder.
  virtual bool StopRequested() { return false; }
};

// Tells the progress which folder a walk lists, at most every kListingEvery:
// the first folder at once.
class ListingReports {
 public:
  explicit ListingReports(WorkProgress* progress) : progress_(progress) {}
  void Listed(const std::string& folder) {
    if (progress_ == nullptr) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + WorkProgress::kListingEvery;
    progress_->Listing(folder);
  }

 private:
  WorkProgress* progress_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace platform
