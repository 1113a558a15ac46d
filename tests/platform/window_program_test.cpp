// The built window programs without any display: their message on standard
// error under their caption and exit 1, not Qt's abort.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shared/shared_messages.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

struct ProgramCase {
  const char* program;
  const char* caption;
};

// Lets a failure name the program instead of dumping the bytes of the struct's pointers.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.program; }

// Each program is run once per display setting: three programs with two settings make six runs.
class WithoutADisplayTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(WithoutADisplayTest, TheProgramSaysSoAndEndsWithOne) {
  const ProgramCase& c = GetParam();
  // A temporary runtime folder keeps the programs away from any Wayland socket of the session that
  // runs the tests. It is open to its owner only, as XDG_RUNTIME_DIR has to be.
  TempTree runtime;
  ::chmod(runtime.root().c_str(), 0700);
  struct Display {
    const char* name;
    std::optional<std::string> x;
  };
  for (const Display& display : {Display{"no DISPLAY", std::nullopt}, Display{"a display nobody serves", ":4077"}}) {
    SCOPED_TRACE(display.name);
    const x_peer::Outcome run = x_peer::Run({x_peer::DistProgram(c.program)}, {},
                                            {{"DISPLAY", display.x},
                                             {"WAYLAND_DISPLAY", std::nullopt},
                                             {"QT_QPA_PLATFORM", std::nullopt},
                                             {"XDG_RUNTIME_DIR", runtime.root()}});
    EXPECT_EQ(run.exit, 1) << run.err;
    // Searched for within the error output, so other lines around the message do no harm.
    EXPECT_NE(run.err.find(std::string(c.caption) + ": " + shared_message::kNoDisplay + "\n"), std::string::npos)
        << run.err;
  }
}

// The caption can differ from the program's name, as with Setup and "Branchwick_Setup"; the name
// also labels the test.
INSTANTIATE_TEST_SUITE_P(WindowPrograms, WithoutADisplayTest,
                         testing::Values(ProgramCase{"Branchwick", "Branchwick"},
                                         ProgramCase{"Setup", "Branchwick_Setup"},
                                         ProgramCase{"Uninstall", "Branchwick_Uninstall"}),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
