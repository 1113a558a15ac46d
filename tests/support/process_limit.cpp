#include "tests/support/process_limit.h"

#include <gtest/gtest.h>
#include <unistd.h>

std::vector<std::string> AtProcessLimit(int limit, const std::string& program, const TempTree& home) {
  std::vector<std::string> argv;
  if (::geteuid() == 0) {
    const unsigned user = 2000000000U + static_cast<unsigned>(::getpid());
    EXPECT_EQ(::chown(home.root().c_str(), user, user), 0);
    const std::string id = std::to_string(user);
    argv = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  }
  argv.insert(argv.end(), {"prlimit", "--nproc=" + std::to_string(limit), program});
  return argv;
}
