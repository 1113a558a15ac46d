#include "EXE/commands/rename_input.h"

#include <gtest/gtest.h>

#include "EXE/commands/list_commands.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_name.h"
#include "tests/exe/commands/scripted_windows.h"

namespace {

using Plan = std::vector<std::string>;

// One press of OK: the plan and selection before it, the text typed, and all that can be seen
// afterwards.
struct RenameCase {
  std::string name;
  Plan plan;
  int selected;
  std::string typed;
  // Also true for input that changes nothing: a blank or unchanged name closes the dialog with no
  // message and no rename.
  bool closes;
  Plan planAfter;
  std::vector<std::string> messages;
  std::string boxAfter;  // the text of txtName when the dialog stays open
};

// Lets googletest show the case's name on a failure instead of the struct's bytes.
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class RenameCommandTest : public testing::TestWithParam<RenameCase> {};

// The user types the name and presses OK once; the dialog closes or stays.
TEST_P(RenameCommandTest, RenamesOnlyAnAcceptedNewName) {
  const RenameCase& c = GetParam();
  AppState state = StateWithPlan(c.plan, c.selected);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  bool closed = false;
  std::string box;
  // May hold everything by reference, because the command runs it before this test body ends.
  windows.renameDialog = [&](RenameSession& session) {
    session.form.txtName = c.typed;
    closed = commands::ClickRenameOk(session, state, dialogs);
    // Read inside the script, after OK, since the session belongs to the command and cannot be
    // reached from here later.
    box = session.form.txtName;
  };
  commands::RunRenameCommand(state, dialogs, windows);
  EXPECT_EQ(closed, c.closes);
  EXPECT_EQ(Entries(state), c.planAfter);
  EXPECT_EQ(dialogs.Messages(), c.messages);
  // The box matters only while the dialog stays open; cases that close leave boxAfter empty.
  if (!c.closes) {
    EXPECT_EQ(box, c.boxAfter);
  }
}

// Entry 1, "/a/abc", has both a parent and a child: a rename must leave "/a" alone and carry
// "/a/abc/q" along.
const Plan kPlan = {"/a", "/a/abc", "/a/abc/q", "/b"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameCommandTest,
    testing::Values(
        RenameCase{"same_name", kPlan, 1, "abc", true, kPlan, {}, ""},
        RenameCase{"case_only",
                   kPlan,
                   1,
                   "ABC",
                   false,
                   kPlan,
                   {"/a/ABC\r\n" + std::string(branchwick_message::kAlreadyPlanned)},
                   "abc"},
        RenameCase{"sibling_taken",
                   {"/a", "/b"},
                   0,
                   "B",
                   false,
                   {"/a", "/b"},
                   {"/B\r\n" + std::string(branchwick_message::kAlreadyPlanned)},
                   "a"},
        RenameCase{"empty", kPlan, 1, "", true, kPlan, {}, ""},
        RenameCase{"spaces", kPlan, 1, "   ", true, kPlan, {}, ""},
        RenameCase{"slash", kPlan, 1, "a/b", false, kPlan, {folder_name::FolderNameMessage()}, "a/b"},
        RenameCase{"subtree", kPlan, 1, "z", true, {"/a", "/a/z", "/a/z/q", "/b"}, {}, ""},
        RenameCase{"top_level", {"/abc", "/abc/d", "/b"}, 0, "xyz", true, {"/xyz", "/xyz/d", "/b"}, {}, ""},
        RenameCase{"untrimmed", {"/a"}, 0, " c ", true, {"/ c "}, {}, ""},
        // The mark of an optional part may be added and taken away; elsewhere "?" stays refused.
        RenameCase{"adds_the_mark", kPlan, 1, "abc?", true, {"/a", "/a/abc?", "/a/abc?/q", "/b"}, {}, ""},
        RenameCase{"removes_the_mark", {"/a?", "/a?/b"}, 0, "a", true, {"/a", "/a/b"}, {}, ""},
        RenameCase{"mark_alone", kPlan, 1, "?", false, kPlan, {folder_name::FolderNameMessage()}, "?"},
        RenameCase{"two_marks", kPlan, 1, "abc??", false, kPlan, {folder_name::FolderNameMessage()}, "abc??"}),
    [](const auto& info) { return info.param.name; });

// Entry 2 is "/a/abc/q", and only its last part is offered. With no script set the dialog closes
// untouched.
TEST(RenameCommandTest, OpensWithTheOldName) {
  AppState state = StateWithPlan(kPlan, 2);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  commands::RunRenameCommand(state, dialogs, windows);
  EXPECT_EQ(windows.renameOpenedWith, "q");
}

TEST(RenameCommandTest, CloseBoxNeverRenamesEvenAfterAnEarlierRename) {
  AppState state = StateWithPlan({"/a", "/b"}, 0);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  windows.renameDialog = [&](RenameSession& session) {
    session.form.txtName = "c";
    commands::ClickRenameOk(session, state, dialogs);
  };
  commands::RunRenameCommand(state, dialogs, windows);
  ASSERT_EQ(Entries(state), (Plan{"/c", "/b"}));
  // The mode stays at RenameEntry after a finished rename, which is the leftover the second half
  // depends on.
  ASSERT_EQ(state.planMode, PlanMode::RenameEntry);
  windows.renameDialog = nullptr;  // closed by its close box
  // Together with the mode still set, this looks just like an accepted rename to "d"; the command
  // must go by what happened in its own dialog.
  state.pendingName = "d";
  commands::RunRenameCommand(state, dialogs, windows);
  EXPECT_EQ(Entries(state), (Plan{"/c", "/b"}));
}

TEST(RenameCommandTest, CancelSetsPlanModeZeroAndKeepsThePlan) {
  AppState state = StateWithPlan({"/a", "/b"}, 0);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  windows.renameDialog = [&](RenameSession& session) {
    session.form.txtName = "c";
    commands::ClickRenameCancel(session, state);
  };
  commands::RunRenameCommand(state, dialogs, windows);
  // Cancel resets the mode, whose zero value is ScanContents, and the typed "c" goes nowhere.
  EXPECT_EQ(state.planMode, PlanMode::ScanContents);
  EXPECT_EQ(Entries(state), (Plan{"/a", "/b"}));
}

TEST(CheckRenameInputTest, KeepsTheTypedNameAsPending) {
  AppState state = StateWithPlan({"/a"}, 0);
  // Set by hand because the check is called here without the command around it. The leaf carries
  // its leading slash, unlike the text in the box.
  state.selectedLeaf = "/a";
  Form3 form{" new "};
  platform::RecordingDialogs dialogs("Branchwick");
  EXPECT_TRUE(commands::CheckRenameInput(form, state, dialogs));
  // Kept with its spaces: the check accepts or refuses a name but does not trim it.
  EXPECT_EQ(state.pendingName, " new ");
  EXPECT_EQ(state.planMode, PlanMode::RenameEntry);
}

}  // namespace
