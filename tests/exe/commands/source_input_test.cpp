/*
 * Checks how dropped paths and program arguments become the planned folder list. The tests build
 * real folders in a TempTree, start from a known AppState, call DropOnPlanList or LoadCommandLine,
 * and compare the entries, the source box txtPath[0] or the recorded messages. Drops that must be
 * refused start from the plan /old, so a list left alone can be told from one that was emptied.
 * Tests with relative paths change the working directory of the whole process and must put it back
 * before they check anything.
 */
#include "EXE/commands/source_input.h"

#include <gtest/gtest.h>

#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/temp_tree.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

using Plan = std::vector<std::string>;

TEST(DropOnPlanListTest, LoadsTheFirstOfSeveralFolders) {
  TempTree tree;
  tree.MakeFolders({"one/a", "two/b", "three/c"});
  AppState state = StateWithPlan({"/old"});
  platform::RecordingDialogs dialogs("Branchwick");
  // Later folders are ignored, not merged, and no message says so. A load that succeeds also
  // replaces /old.
  commands::DropOnPlanList({tree / "one", tree / "two", tree / "three"}, state, dialogs);
  EXPECT_EQ(Entries(state), Plan{"/a"});
  EXPECT_EQ(state.form.txtPath[0], tree / "one");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

TEST(DropOnPlanListTest, DataWithoutAFileListIsTheWrongFormat) {
  AppState state = StateWithPlan({"/old"});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::DropOnPlanList({}, state, dialogs);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{branchwick_message::kBadData});
  EXPECT_EQ(Entries(state), Plan{"/old"});
}

// A regular file opens as a plan file; anything else that is no folder is refused.
TEST(DropOnPlanListTest, AFifoIsNotAFolder) {
  TempTree tree;
  // A fifo exists but is neither a folder nor a regular file. The test ends here if it cannot be
  // made, since the drop would then only meet a missing path.
  ASSERT_EQ(::mkfifo((tree / "fifo").c_str(), 0600), 0);
  AppState state = StateWithPlan({"/old"});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::DropOnPlanList({tree / "fifo"}, state, dialogs);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{branchwick_message::kDropAFolder});
  EXPECT_EQ(Entries(state), Plan{"/old"});
}

TEST(DropOnPlanListTest, ARegularFileOpensAsAPlan) {
  TempTree tree;
  tree.MakeFile("f.txt", "/from/file\\x\\y\n");
  AppState state = StateWithPlan({"/old"});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::DropOnPlanList({tree / "f.txt"}, state, dialogs);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  EXPECT_EQ(Entries(state), (Plan{"/from", "/from/file", "/from/file/x", "/from/file/x/y"}));
}

// A dropped path is read as the system reads it: with x/link -> y/z, x/link/.. is y.
TEST(DropOnPlanListTest, DotDotLeavesTheRealFolderBeforeIt) {
  TempTree tree;
  tree.MakeFolders({"x", "y/z", "y/w"});
  tree.MakeLink("x/link", tree / "y/z");
  AppState state = StateWithPlan({});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::DropOnPlanList({tree / "x/link/.."}, state, dialogs);
  // Cutting link/.. out of the text would give x instead, so the link has to be followed before
  // its parent is taken.
  EXPECT_EQ(state.form.txtPath[0], tree / "y");
  EXPECT_EQ(Entries(state), (Plan{"/w", "/z"}));
}

struct CommandLineCase {
  std::string name;
  std::vector<std::string> arguments;  // after the program's name; "@" stands for the tree
  Plan plan;
  std::vector<std::string> messages;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// Only TEST_P uses this class. The plain TESTs below share the suite name but derive from
// testing::Test, and the table's tests run under the prefix Cases/.
class LoadCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(LoadCommandLineTest, LoadsTheArgumentsAsOnePath) {
  const CommandLineCase& c = GetParam();
  TempTree tree;
  tree.MakeFolders({"src/a", "two"});
  std::vector<std::string> arguments = {"Branchwick"};
  for (std::string argument : c.arguments) {
    // The table cannot know the tree's path, so it is put in here. Only the first @ of an argument
    // is replaced.
    if (const auto at = argument.find('@'); at != std::string::npos) argument.replace(at, 1, tree.root());
    arguments.push_back(argument);
  }
  std::vector<const char*> argv;
  // The pointers borrow from arguments, so they are taken once that vector has stopped growing; a
  // later push_back could leave them dangling.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  AppState state = StateWithPlan({});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::LoadCommandLine(static_cast<int>(argv.size()), argv.data(), state, dialogs);
  EXPECT_EQ(Entries(state), c.plan);
  EXPECT_EQ(dialogs.Messages(), c.messages);
}

// The quotes are part of the argument text, as no shell removes them here. Two quoted folders are
// read as one path that names no folder, so they get the same refusal as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadCommandLineTest,
    testing::Values(CommandLineCase{"none", {}, {}, {}}, CommandLineCase{"quoted", {"\"@/src\""}, {"/a"}, {}},
                    CommandLineCase{"two_paths", {"\"@/src\"", "\"@/two\""}, {}, {branchwick_message::kDropAFolder}},
                    CommandLineCase{"missing", {"@/nothing"}, {}, {branchwick_message::kDropAFolder}}),
    [](const auto& info) { return info.param.name; });

TEST(LoadCommandLineTest, ARelativePathIsMadeAbsolute) {
  TempTree tree;
  tree.MakeFolders({"src/a"});
  const std::string here = std::filesystem::current_path();
  std::filesystem::current_path(tree.root());
  const char* argv[] = {"Branchwick", "src"};
  AppState state = StateWithPlan({});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::LoadCommandLine(2, argv, state, dialogs);
  std::filesystem::current_path(here);
  EXPECT_EQ(state.form.txtPath[0], tree / "src");
  EXPECT_EQ(Entries(state), Plan{"/a"});
}

// "Branchwick ." run inside the folder plans it under its own name.
TEST(LoadCommandLineTest, DotNamesPlanTheFolderUnderItsOwnName) {
  TempTree tree;
  tree.MakeFolders({"src/a"});
  const std::string here = std::filesystem::current_path();
  // Seen from src, these stay in place, enter a and come back, or leave and return. None of them
  // may put a dot name into the plan.
  for (const char* path : {".", "a/..", "../src"}) {
    std::filesystem::current_path(tree / "src");
    const char* argv[] = {"Branchwick", path};
    AppState state = StateWithPlan({});
    // The second box adds the source folder itself as the top entry, which makes its resolved name
    // visible as /src.
    state.form.chkDir = {true, true};
    platform::RecordingDialogs dialogs("Branchwick");
    commands::LoadCommandLine(2, argv, state, dialogs);
    std::filesystem::current_path(here);
    EXPECT_EQ(state.form.txtPath[0], tree / "src") << path;
    EXPECT_EQ(Entries(state), (Plan{"/src", "/src/a"})) << path;
    EXPECT_TRUE(dialogs.Messages().empty()) << path;
  }
}

TEST(LoadCommandLineTest, DotDotLeavesTheRealFolderBeforeIt) {
  TempTree tree;
  // x holds a, so a reading that wrongly ends in x would show /a instead of /w and /z.
  tree.MakeFolders({"x/a", "y/z", "y/w"});
  tree.MakeLink("x/link", tree / "y/z");
  const std::string here = std::filesystem::current_path();
  std::filesystem::current_path(tree / "x");
  const char* argv[] = {"Branchwick", "link/.."};
  AppState state = StateWithPlan({});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::LoadCommandLine(2, argv, state, dialogs);
  std::filesystem::current_path(here);
  EXPECT_EQ(state.form.txtPath[0], tree / "y");
  EXPECT_EQ(Entries(state), (Plan{"/w", "/z"}));
}

}  // namespace
