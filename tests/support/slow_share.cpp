#include "tests/support/slow_share.h"

#include <unistd.h>

#include <cstdlib>

SlowShare::SlowShare(const std::string& backing, const std::string& mountPoint, unsigned delayMicroseconds)
    : mountPoint_(mountPoint) {
#ifdef SLOWFS_PROGRAM
  if (::geteuid() != 0) {
    reason_ = "mounting slowfs needs root";
    return;
  }
  const std::string command = std::string(SLOWFS_PROGRAM) + " '" + backing + "' '" + mountPoint +
                              "' -o delay_us=" + std::to_string(delayMicroseconds) + " 2>/dev/null";
  mounted_ = std::system(command.c_str()) == 0;
  if (!mounted_) reason_ = "slowfs cannot mount here";
#else
  (void)backing;
  (void)delayMicroseconds;
  reason_ = "slowfs was not built (no FUSE 3 or no slowfs source)";
#endif
}

SlowShare::~SlowShare() {
  if (mounted_ && std::system(("fusermount3 -uz '" + mountPoint_ + "'").c_str()) != 0) mounted_ = false;
}
