#include "tests/support/slow_share.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

SlowShare::SlowShare(const std::string& backing, const std::string& mountPoint, unsigned delayMicroseconds,
                     bool foldCase, const std::string& hangOn, const std::string& hangOnly)
    : backing_(backing), mountPoint_(mountPoint), hangOn_(hangOn) {
  if (::geteuid() != 0) {
    reason_ = "mounting the simulated share needs root";
    return;
  }
  const std::string command = std::string(SLOW_SHARE_PROGRAM) + " '" + backing + "' '" + mountPoint +
                              "' -o allow_other,delay_us=" + std::to_string(delayMicroseconds) +
                              (foldCase ? ",fold_case" : "") + (hangOn.empty() ? "" : ",hang=" + hangOn) +
                              (hangOnly.empty() ? "" : ",hang_only=" + hangOnly) + " 2>/dev/null";
  mounted_ = std::system(command.c_str()) == 0;
  if (!mounted_) reason_ = "the simulated share cannot mount here";
}

void SlowShare::Answer() {
  // Makes a second call do nothing, so the destructor can call this after a test already has.
  if (hangOn_.empty() || answered_) return;
  answered_ = true;
  const std::string go = backing_ + "/" + hangOn_ + ".go";
  std::FILE* file = std::fopen(go.c_str(), "w");
  if (file == nullptr) return;
  std::fclose(file);
  // The share takes the file away once it answers; a share with nothing
  // waiting may never look, so the wait is bounded.
  for (int wait = 0; wait < 500 && ::access(go.c_str(), F_OK) == 0; ++wait) ::usleep(10000);
}

bool SlowShare::Waiting() const {
  return !hangOn_.empty() && !answered_ && ::access((backing_ + "/" + hangOn_ + ".waiting").c_str(), F_OK) == 0;
}

SlowShare::~SlowShare() {
  // Hanging requests are released before the unmount, so no client stays stuck on them.
  Answer();
  if (mounted_ && std::system(("fusermount3 -uz '" + mountPoint_ + "'").c_str()) != 0) mounted_ = false;
}
