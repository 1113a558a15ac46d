// The built window programs on the real display, at a limit of processes that
// leaves their toolkit no thread, or only one: their message on standard error
// under their caption and exit 1, where Qt would wait for good.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/shared_messages.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

struct ProgramCase {
  const char* program;
  const char* caption;
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.program; }

// The limit counts every process of the user, and stops root not at all: as
// root the programs run as a user of their own, whom nothing else runs as.
std::vector<std::string> AtProcessLimit(int limit, const std::string& program, const TempTree& home) {
  std::vector<std::string> argv;
  if (::geteuid() == 0) {
    const std::string user = std::to_string(2000000000 + ::getpid());
    EXPECT_EQ(::chown(home.root().c_str(), std::stoul(user), std::stoul(user)), 0);
    argv = {"setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups"};
  }
  argv.insert(argv.end(), {"prlimit", "--nproc=" + std::to_string(limit), program});
  return argv;
}

class WithTheThreadsRefusedTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(WithTheThreadsRefusedTest, TheProgramSaysSoAndEndsWithOne) {
  const ProgramCase& c = GetParam();
  for (const int limit : {1, 2}) {
    SCOPED_TRACE("at most " + std::to_string(limit) + " processes");
    TempTree home;
    ::chmod(home.root().c_str(), 0700);
    const x_peer::Outcome run = x_peer::Run(AtProcessLimit(limit, x_peer::DistProgram(c.program), home), {},
                                            {{"HOME", home.root()},
                                             {"XDG_RUNTIME_DIR", home.root()},
                                             {"WAYLAND_DISPLAY", std::nullopt},
                                             {"QT_QPA_PLATFORM", std::nullopt}});
    EXPECT_EQ(run.exit, 1) << run.err;
    EXPECT_NE(run.err.find(std::string(c.caption) + ": " + shared_message::kNoThreads + "\n"), std::string::npos)
        << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowPrograms, WithTheThreadsRefusedTest,
                         testing::Values(ProgramCase{"Branchwick", "Branchwick"},
                                         ProgramCase{"Setup", "Branchwick_Setup"},
                                         ProgramCase{"Uninstall", "Branchwick_Uninstall"}),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
