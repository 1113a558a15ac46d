// Undo and redo over every kind of command that changes the plan.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "EXE/commands/folder_browse.h"
#include "EXE/commands/list_commands.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/plan_templates.h"
#include "EXE/commands/rename_input.h"
#include "EXE/commands/serial_input.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/plan_history.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
// "/ab" shares its first letters with "/a" but is no child of it, so the rename case would show a
// change that went by bare text prefix. "/a/x/y" gives both "/a" and "/a/x" something below them
// to carry along.
const Plan kTree = {"/a", "/a/x", "/a/x/y", "/ab", "/b"};

// What a step does, given the tree of real folders and files it may use.
struct StepCase {
  std::string name;
  // An index into kTree; -1 means nothing was clicked, and StateWithPlan then leaves the list
  // unhighlighted.
  int selected;  // the entry clicked before the step
  // Must finish the whole step before it returns, as the test calls End right after it.
  std::function<void(AppState&, platform::RecordingDialogs&, ScriptedWindows&, const TempTree&)> run;
  // Compared twice: after the step itself and again after Redo.
  Plan after;
};

// googletest finds this by argument type and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// A source folder, a plan file and a template for the steps to use.
class WithPlanSources : public testing::Test {
 protected:
  WithPlanSources() {
    tree_.MakeFolders({"src/m/n"});
    tree_.MakeFile("p.bwplan", "/p\n/p/q\n");
    tree_.MakeFile("data/branchwick/templates/t.bwplan", "/t\n");
    ::setenv("XDG_DATA_HOME", (tree_ / "data").c_str(), 1);
  }
  ~WithPlanSources() override { ::unsetenv("XDG_DATA_HOME"); }
  TempTree tree_;
};

class UndoEveryStep : public WithPlanSources, public testing::WithParamInterface<StepCase> {};

TEST_P(UndoEveryStep, BringsBackThePlanAndTheSelectionOfBefore) {
  const StepCase& c = GetParam();
  AppState state = StateWithPlan(kTree, c.selected);
  state.form.txtPath[0] = "before";
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedWindows windows;
  PlanHistory history;
  history.Begin(state);
  c.run(state, dialogs, windows, tree_);
  history.End(state);
  ASSERT_EQ(Entries(state), c.after);
  const int selectedAfter = state.selectedIndex;
  const int highlightedAfter = state.form.LstFolder.HighlightedIndex();
  const std::string sourceAfter = state.form.txtPath[0];

  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(Entries(state), kTree);
  EXPECT_EQ(state.selectedIndex, c.selected);
  EXPECT_EQ(state.form.LstFolder.HighlightedIndex(), c.selected);
  EXPECT_EQ(state.form.txtPath[0], "before");
  EXPECT_FALSE(history.CanUndo());

  ASSERT_TRUE(history.Redo(state));
  EXPECT_EQ(Entries(state), c.after);
  EXPECT_EQ(state.selectedIndex, selectedAfter);
  EXPECT_EQ(state.form.LstFolder.HighlightedIndex(), highlightedAfter);
  EXPECT_EQ(state.form.txtPath[0], sourceAfter);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Only stores the script; it runs when the command shows the dialog. The script holds references
// to state and dialogs and the bare pointer name, so all three must live until then, as the string
// literals passed here do.
void SerialOk(AppState& state, platform::RecordingDialogs& dialogs, ScriptedWindows& windows, const char* name) {
  windows.serialDialog = [&state, &dialogs, name](SerialSession& session) {
    session.form.txtName = name;
    // 2 turns numbering off, so the typed name becomes one entry just as it stands, such as "/a/n"
    // for "n".
    session.form.OptNoFlag = 2;
    commands::ClickSerialOk(session, state, dialogs);
  };
}

// The expected plans show which steps replace everything (scan, drop, new, open, template) and
// which edit in place (insert, delete, rename). The last argument makes each name part of the
// test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, UndoEveryStep,
    testing::Values(StepCase{"scan_from_the_command_line",
                             -1,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows&, const TempTree& t) {
                               // Needs a variable of its own, because argv keeps only the pointer
                               // from c_str() and a temporary would be gone by the call.
                               const std::string src = t / "src";
                               const char* argv[] = {"Branchwick", src.c_str()};
                               commands::LoadCommandLine(2, argv, s, d);
                             },
                             {"/m", "/m/n"}},
                    StepCase{"scan_from_the_picker",
                             2,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows&, const TempTree& t) {
                               // Queued first, as the recording dialog answers the picker from
                               // this list.
                               d.pickedFolders = {t / "src"};
                               commands::BrowseForFolder(0, s, d);
                             },
                             {"/m", "/m/n"}},
                    StepCase{"drop",
                             1,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows&, const TempTree& t) {
                               commands::DropOnPlanList({t / "src"}, s, d);
                             },
                             {"/m", "/m/n"}},
                    StepCase{"new",
                             1,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows& w, const TempTree&) {
                               SerialOk(s, d, w, "新");
                               commands::RunNewCommand(s, d, w);
                             },
                             {"/新"}},
                    StepCase{"insert",
                             0,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows& w, const TempTree&) {
                               SerialOk(s, d, w, "n");
                               commands::RunInsertCommand(s, d, w);
                             },
                             {"/a", "/a/n", "/a/x", "/a/x/y", "/ab", "/b"}},
                    StepCase{"delete",
                             1,
                             [](AppState& s, platform::RecordingDialogs&, ScriptedWindows&, const TempTree&) {
                               // Entry 1 is "/a/x"; its child "/a/x/y" goes with it, and Undo has
                               // to bring back both.
                               commands::RunDeleteCommand(s);
                             },
                             {"/a", "/ab", "/b"}},
                    StepCase{"rename",
                             0,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows& w, const TempTree&) {
                               // The renamed entries keep their places: "/z" stays ahead of "/ab"
                               // although it would sort last, so Redo must restore the order as it
                               // was and not sort it.
                               w.renameDialog = [&s, &d](RenameSession& session) {
                                 session.form.txtName = "z";
                                 commands::ClickRenameOk(session, s, d);
                               };
                               commands::RunRenameCommand(s, d, w);
                             },
                             {"/z", "/z/x", "/z/x/y", "/ab", "/b"}},
                    StepCase{"open",
                             4,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows&, const TempTree& t) {
                               commands::OpenPlanFile(t / "p.bwplan", s, d);
                             },
                             {"/p", "/p/q"}},
                    StepCase{"template",
                             3,
                             [](AppState& s, platform::RecordingDialogs& d, ScriptedWindows&, const TempTree&) {
                               commands::OpenTemplate("t", s, d);
                             },
                             {"/t"}}),
    [](const auto& info) { return info.param.name; });

// The commands that replace the whole plan, each as the user starts it.
struct ReplacingCase {
  std::string name;
  std::function<void(AppState&, platform::RecordingDialogs&, const TempTree&)> run;
  Plan after;
};

void PrintTo(const ReplacingCase& c, std::ostream* os) { *os << c.name; }

// The boxes and questions shown, without the folder picker.
std::vector<platform::RecordingDialogs::Event> Boxes(const platform::RecordingDialogs& dialogs) {
  std::vector<platform::RecordingDialogs::Event> boxes;
  for (const auto& event : dialogs.events) {
    if (event.kind != platform::RecordingDialogs::Kind::Picker) boxes.push_back(event);
  }
  return boxes;
}

class AskBeforeReplacing : public WithPlanSources, public testing::WithParamInterface<ReplacingCase> {};

// With a budget one byte short of the step, the user is asked; No leaves
// everything as it was, Yes goes on. Within the budget nothing is asked.
TEST_P(AskBeforeReplacing, WhenItsStepCannotBeKept) {
  const ReplacingCase& c = GetParam();
  const std::string question =
      "今のプランが大きすぎるため、この操作は元に戻せません。それまでの操作も元に戻せなくなります。続けますか？";
  const std::size_t stepBytes = PlanHistory::ReplacingStepBytes(StateWithPlan(kTree));
  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
    AppState state = StateWithPlan(kTree, 1);
    state.undoBudgetBytes = stepBytes - 1;
    platform::RecordingDialogs dialogs("Branchwick");
    dialogs.answers = {answer};
    c.run(state, dialogs, tree_);
    const std::vector<platform::RecordingDialogs::Event> asked = {
        {platform::RecordingDialogs::Kind::Question, "Branchwick", question}};
    EXPECT_EQ(Boxes(dialogs), asked);
    EXPECT_EQ(Entries(state), answer == platform::Answer::Yes ? c.after : kTree);
  }
  AppState state = StateWithPlan(kTree, 1);
  state.undoBudgetBytes = stepBytes + 256;
  platform::RecordingDialogs dialogs("Branchwick");
  c.run(state, dialogs, tree_);
  EXPECT_TRUE(Boxes(dialogs).empty());
  EXPECT_EQ(Entries(state), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AskBeforeReplacing,
    testing::Values(ReplacingCase{"open",
                                  [](AppState& s, platform::RecordingDialogs& d, const TempTree& t) {
                                    commands::OpenPlanFile(t / "p.bwplan", s, d);
                                  },
                                  {"/p", "/p/q"}},
                    ReplacingCase{"template",
                                  [](AppState& s, platform::RecordingDialogs& d, const TempTree&) {
                                    commands::OpenTemplate("t", s, d);
                                  },
                                  {"/t"}},
                    ReplacingCase{"plan_file_dropped",
                                  [](AppState& s, platform::RecordingDialogs& d, const TempTree& t) {
                                    commands::DropOnPlanList({t / "p.bwplan"}, s, d);
                                  },
                                  {"/p", "/p/q"}},
                    ReplacingCase{"scan_from_the_command_line",
                                  [](AppState& s, platform::RecordingDialogs& d, const TempTree& t) {
                                    const std::string src = t / "src";
                                    const char* argv[] = {"Branchwick", src.c_str()};
                                    commands::LoadCommandLine(2, argv, s, d);
                                  },
                                  {"/m", "/m/n"}},
                    ReplacingCase{"scan_from_the_picker",
                                  [](AppState& s, platform::RecordingDialogs& d, const TempTree& t) {
                                    d.pickedFolders = {t / "src"};
                                    commands::BrowseForFolder(0, s, d);
                                  },
                                  {"/m", "/m/n"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
