// The built programs where they cannot run: the window programs without any
// display, and every program on the display at a limit of processes that
// leaves its toolkit no thread, or only one. Each time their message on
// standard error under their caption and exit 1, not Qt's abort nor its wait
// for good.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shared/shared_messages.h"
#include "tests/support/process_limit.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

struct ProgramCase {
  const char* program;
  const char* caption;
};

// Lets a failure name the program instead of dumping the bytes of the struct's pointers.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.program; }

class WindowProgramTest : public testing::TestWithParam<ProgramCase> {
 protected:
  void ExpectEndWithMessage(const x_peer::Outcome& run, const char* message) const {
    EXPECT_EQ(run.exit, 1) << run.err;
    EXPECT_NE(run.err.find(std::string(GetParam().caption) + ": " + message + "\n"), std::string::npos) << run.err;
  }
};

TEST_P(WindowProgramTest, WithoutADisplayTheProgramSaysSoAndEndsWithOne) {
  TempTree runtime;
  ::chmod(runtime.root().c_str(), 0700);
  struct Display {
    const char* name;
    std::optional<std::string> x;
  };
  for (const Display& display : {Display{"no DISPLAY", std::nullopt}, Display{"a display nobody serves", ":4077"}}) {
    SCOPED_TRACE(display.name);
    ExpectEndWithMessage(x_peer::Run({x_peer::DistProgram(GetParam().program)}, {},
                                     {{"DISPLAY", display.x},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"QT_QPA_PLATFORM", std::nullopt},
                                      {"XDG_RUNTIME_DIR", runtime.root()}}),
                         shared_message::kNoDisplay);
  }
}

// Copy and Create run without a display too, so only the thread case is theirs.
class ToolkitProgramTest : public WindowProgramTest {};

TEST_P(ToolkitProgramTest, RefusedTheThreadsOfItsToolkitTheProgramSaysSoAndEndsWithOne) {
  for (const int limit : {1, 2}) {
    SCOPED_TRACE("at most " + std::to_string(limit) + " processes");
    TempTree home;
    ::chmod(home.root().c_str(), 0700);
    ExpectEndWithMessage(x_peer::Run(AtProcessLimit(limit, x_peer::DistProgram(GetParam().program), home), {},
                                     {{"HOME", home.root()},
                                      {"XDG_RUNTIME_DIR", home.root()},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"QT_QPA_PLATFORM", std::nullopt}}),
                         shared_message::kNoThreads);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowPrograms, WindowProgramTest,
                         testing::Values(ProgramCase{"Branchwick", "Branchwick"},
                                         ProgramCase{"Setup", "Branchwick_Setup"},
                                         ProgramCase{"Uninstall", "Branchwick_Uninstall"}),
                         [](const auto& info) { return std::string(info.param.program); });
INSTANTIATE_TEST_SUITE_P(ToolkitPrograms, ToolkitProgramTest,
                         testing::Values(ProgramCase{"Branchwick", "Branchwick"},
                                         ProgramCase{"Setup", "Branchwick_Setup"},
                                         ProgramCase{"Uninstall", "Branchwick_Uninstall"},
                                         ProgramCase{"Copy", "Branchwick_Copy"},
                                         ProgramCase{"Create", "Branchwick_Create"}),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
