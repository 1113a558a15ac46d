#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

// The simulated share of the share benchmarks: slow_share_fs over a backing
// folder, every request answered after 1 ms.
namespace bench {

inline bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// Mounted afresh for each contender, so no contender finds the kernel's
// caches warm from the one before.
class SlowShareMount {
 public:
  SlowShareMount(std::string backing, std::string mountPoint)
      : backing_(std::move(backing)), mountPoint_(std::move(mountPoint)) {}
  SlowShareMount(const SlowShareMount&) = delete;
  SlowShareMount& operator=(const SlowShareMount&) = delete;
  ~SlowShareMount() { Unmount(); }

  bool Mount() {
    Unmount();
    std::filesystem::create_directories(mountPoint_);
    mounted_ = Shell(std::string(SLOW_SHARE_PROGRAM) + " '" + backing_ + "' '" + mountPoint_ +
                     "' -o delay_us=1000 2>/dev/null");
    return mounted_;
  }
  void Unmount() {
    if (mounted_) Shell("fusermount3 -u '" + mountPoint_ + "'");
    mounted_ = false;
  }

 private:
  std::string backing_;
  std::string mountPoint_;
  bool mounted_ = false;
};

}  // namespace bench
