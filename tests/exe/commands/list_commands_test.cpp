/*
 * Runs the plan list's commands on an AppState without real windows: clicking, New, Insert,
 * Delete, the keys, the popup and the tooltip. ScriptedWindows calls a function where a dialog
 * would open, and that function presses OK or Cancel on the session it is given. Most commands
 * depend on one shared rule, tested first: selectedIndex and the highlight of LstFolder must name
 * the same existing entry. A click copies the highlight into selectedIndex, and New and Delete
 * leave no entry ready until the next click.
 */
#include "EXE/commands/list_commands.h"

#include <gtest/gtest.h>

#include "EXE/commands/serial_input.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"

namespace {

using Plan = std::vector<std::string>;
// /ab begins with the letters of /a but does not lie below it, so a subtree search that ignores
// the separator would show up here by removing /ab along with /a.
const Plan kTree = {"/a", "/a/x", "/a/x/y", "/ab", "/b"};

struct ReadyCase {
  std::string name;
  int selectedIndex;
  int highlighted;
  Plan plan;
  bool ready;
};

void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

class SelectedEntryReadyTest : public testing::TestWithParam<ReadyCase> {};

TEST_P(SelectedEntryReadyTest, NeedsTheHighlightedEntryAtSelectedIndex) {
  const ReadyCase& c = GetParam();
  AppState state = StateWithPlan(c.plan);
  state.selectedIndex = c.selectedIndex;
  state.form.LstFolder.Highlight(c.highlighted);
  EXPECT_EQ(commands::SelectedEntryReady(state), c.ready);
}

// Equal numbers are not enough: 0 and 0 on an empty list, or 7 and 7 on five entries, name no
// entry and must not count as ready.
INSTANTIATE_TEST_SUITE_P(Cases, SelectedEntryReadyTest,
                         testing::Values(ReadyCase{"selected", 1, 1, kTree, true},
                                         ReadyCase{"nothing_selected", -1, -1, kTree, false},
                                         ReadyCase{"highlight_elsewhere", 1, 2, kTree, false},
                                         ReadyCase{"highlight_gone", 1, -1, kTree, false},
                                         ReadyCase{"empty_list", 0, 0, {}, false},
                                         ReadyCase{"index_past_end", 7, 7, kTree, false}),
                         [](const auto& info) { return info.param.name; });

TEST(ClickPlanListTest, TakesTheHighlightAndKeepsTheIndexWithoutOne) {
  AppState state = StateWithPlan(kTree);
  state.form.LstFolder.Highlight(3);
  commands::ClickPlanList(state);
  EXPECT_EQ(state.selectedIndex, 3);
  // A click that hits no entry keeps the old index 3. The index can therefore outlive the
  // highlight, which is why readiness compares both.
  state.form.LstFolder.Highlight(-1);
  commands::ClickPlanList(state);
  EXPECT_EQ(state.selectedIndex, 3);
}

// What the user does in the serial dialog: OK with these fields, or Cancel.
std::function<void(SerialSession&)> SerialOk(AppState& state, platform::UserDialogs& dialogs, Form2 fields = {}) {
  // State and dialogs are captured by reference and must outlive the returned function; the fields
  // are copied, so a temporary or a default argument works. Assigning the form replaces whatever
  // the command had put into it.
  return [&state, &dialogs, fields](SerialSession& session) {
    session.form = fields;
    commands::ClickSerialOk(session, state, dialogs);
  };
}

TEST(NewCommandTest, OkWithTheDefaultsReplacesThePlan) {
  AppState state = StateWithPlan(kTree, 1);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  windows.serialDialog = SerialOk(state, dialogs);
  commands::RunNewCommand(state, dialogs, windows);
  // An untouched form makes a single name, with the number 1 in front of the text, and the five
  // earlier entries are gone.
  EXPECT_EQ(Entries(state), Plan{"/1test"});
  EXPECT_TRUE(dialogs.events.empty());
}

TEST(NewCommandTest, WorksOnAnEmptyPlanWithoutSelection) {
  AppState state = StateWithPlan({});
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  // Together these fields ask for three names with two-digit numbers behind the text: test01,
  // test02 and test03. The name itself stays at its default.
  Form2 fields;
  fields.txtCnt = "3";
  fields.cmbLen = 1;
  fields.OptNo = 1;
  windows.serialDialog = SerialOk(state, dialogs, fields);
  commands::RunNewCommand(state, dialogs, windows);
  EXPECT_EQ(Entries(state), (Plan{"/test01", "/test02", "/test03"}));
}

TEST(NewCommandTest, CancelLeavesPlanModeZeroAndThePlan) {
  AppState state = StateWithPlan(kTree, 1);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  windows.serialDialog = [&](SerialSession& session) { commands::ClickSerialCancel(session, state); };
  commands::RunNewCommand(state, dialogs, windows);
  EXPECT_EQ(state.planMode, PlanMode::ScanContents);
  EXPECT_EQ(Entries(state), kTree);
}

TEST(InsertCommandTest, AddsTheNamesUnderTheSelectedEntry) {
  AppState state = StateWithPlan({"/a", "/b"}, 0);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  Form2 fields;
  fields.txtName = "n";
  // With this value the name gets no number, so the new entry is /a/n and not a numbered one. It
  // sorts behind its parent, which keeps index 0.
  fields.OptNoFlag = 2;
  windows.serialDialog = SerialOk(state, dialogs, fields);
  commands::RunInsertCommand(state, dialogs, windows);
  EXPECT_EQ(Entries(state), (Plan{"/a", "/a/n", "/b"}));
  EXPECT_EQ(state.selectedIndex, 0);
}

TEST(InsertCommandTest, CancelKeepsThePlan) {
  AppState state = StateWithPlan({"/a", "/b"}, 0);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  windows.serialDialog = [&](SerialSession& session) { commands::ClickSerialCancel(session, state); };
  commands::RunInsertCommand(state, dialogs, windows);
  EXPECT_EQ(Entries(state), (Plan{"/a", "/b"}));
}

TEST(DeleteCommandTest, RemovesTheSubtreeAndTheSelection) {
  AppState state = StateWithPlan(kTree, 0);
  // Entry 0 is /a, so /a, /a/x and /a/x/y go, three of the five. The index is reset to -1; left at
  // 0 it would point at /ab, an entry the user never chose.
  commands::RunDeleteCommand(state);
  EXPECT_EQ(Entries(state), (Plan{"/ab", "/b"}));
  EXPECT_EQ(state.selectedIndex, -1);
  EXPECT_FALSE(commands::SelectedEntryReady(state));
}

// The flag ready decides whether entry 0 is selected beforehand; ran is the expected return value,
// telling whether the key was taken.
struct KeyCase {
  std::string name;
  ListKey key;
  bool ready;
  bool ran;
  Plan plan;  // afterwards
  bool serialShown;
  bool renameShown;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PlanListKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(PlanListKeyTest, RunsItsCommandOnlyWithTheSelectedEntry) {
  const KeyCase& c = GetParam();
  AppState state = StateWithPlan(kTree, c.ready ? 0 : -1);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  // Both dialogs answer Cancel, so Insert and F2 leave the plan as it was, and the shown flags are
  // what tells which command the key started.
  windows.serialDialog = [&](SerialSession& session) { commands::ClickSerialCancel(session, state); };
  windows.renameDialog = [&](RenameSession& session) { commands::ClickRenameCancel(session, state); };
  EXPECT_EQ(commands::PressPlanListKey(c.key, state, dialogs, windows), c.ran);
  EXPECT_EQ(Entries(state), c.plan);
  EXPECT_EQ(windows.serialShown, c.serialShown);
  EXPECT_EQ(windows.renameShown, c.renameShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanListKeyTest,
    testing::Values(KeyCase{"delete", ListKey::Delete, true, true, {"/ab", "/b"}, false, false},
                    KeyCase{"insert", ListKey::Insert, true, true, kTree, true, false},
                    KeyCase{"f2", ListKey::F2, true, true, kTree, false, true},
                    KeyCase{"other_key", ListKey::Other, true, false, kTree, false, false},
                    KeyCase{"delete_unselected", ListKey::Delete, false, false, kTree, false, false},
                    KeyCase{"insert_unselected", ListKey::Insert, false, false, kTree, false, false},
                    KeyCase{"f2_unselected", ListKey::F2, false, false, kTree, false, false}),
    [](const auto& info) { return info.param.name; });

// Entry 2 was selected before New, but the new plan has one entry. Delete must not fall on that
// entry by accident, nor may the right button open the popup for it.
TEST(PlanListKeyTest, NothingAfterNewUntilAnEntryIsClicked) {
  AppState state = StateWithPlan(kTree, 2);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  windows.serialDialog = SerialOk(state, dialogs);
  commands::RunNewCommand(state, dialogs, windows);
  EXPECT_FALSE(commands::PressPlanListKey(ListKey::Delete, state, dialogs, windows));
  EXPECT_EQ(Entries(state), Plan{"/1test"});
  EXPECT_FALSE(commands::OpensPlanPopup(state, MouseButton::Right));
}

struct PopupCase {
  std::string name;
  MouseButton button;
  bool ready;
  bool opens;
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class PlanPopupTest : public testing::TestWithParam<PopupCase> {};

TEST_P(PlanPopupTest, OpensOnTheRightButtonWithTheSelectedEntry) {
  const PopupCase& c = GetParam();
  // The state is const: asking whether the popup opens cannot change the selection.
  const AppState state = StateWithPlan(kTree, c.ready ? 1 : -1);
  EXPECT_EQ(commands::OpensPlanPopup(state, c.button), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanPopupTest,
                         testing::Values(PopupCase{"right", MouseButton::Right, true, true},
                                         PopupCase{"left", MouseButton::Left, true, false},
                                         PopupCase{"middle", MouseButton::Middle, true, false},
                                         PopupCase{"right_unselected", MouseButton::Right, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(PlanListTooltipTest, IsTheHighlightedEntryOrEmpty) {
  // The first name looks like markup. The tooltip text must be the entry as it stands, neither
  // escaped nor stripped.
  AppState state = StateWithPlan({"/<b>x</b>", "/a"});
  EXPECT_EQ(commands::PlanListTooltip(state), "");
  state.form.LstFolder.Highlight(0);
  EXPECT_EQ(commands::PlanListTooltip(state), "/<b>x</b>");
}

}  // namespace
