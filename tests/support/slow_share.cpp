#include "tests/support/slow_share.h"

#include <unistd.h>

#include <cstdlib>

SlowShare::SlowShare(const std::string& backing, const std::string& mountPoint, unsigned delayMicroseconds,
                     bool foldCase)
    : mountPoint_(mountPoint) {
  if (::geteuid() != 0) {
    reason_ = "mounting the simulated share needs root";
    return;
  }
  const std::string command = std::string(SLOW_SHARE_PROGRAM) + " '" + backing + "' '" + mountPoint +
                              "' -o allow_other,delay_us=" + std::to_string(delayMicroseconds) +
                              (foldCase ? ",fold_case" : "") + " 2>/dev/null";
  mounted_ = std::system(command.c_str()) == 0;
  if (!mounted_) reason_ = "the simulated share cannot mount here";
}

SlowShare::~SlowShare() {
  if (mounted_ && std::system(("fusermount3 -uz '" + mountPoint_ + "'").c_str()) != 0) mounted_ = false;
}
