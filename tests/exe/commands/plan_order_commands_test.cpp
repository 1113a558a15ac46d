// The plan's order through the real commands: folders that differ only in
// case, and a list a rename left out of order.
#include <gtest/gtest.h>

#include "EXE/commands/list_commands.h"
#include "EXE/commands/ok_button.h"
#include "EXE/commands/rename_input.h"
#include "EXE/commands/serial_input.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;

// Held as a std::string; Plan also serves below as the type of the message lists.
const std::string kSucceeded = branchwick_message::kSucceeded;

class PlanOrderCommandsTest : public testing::Test {
 protected:
  PlanOrderCommandsTest() { commands::StartUp(state_); }

  // Highlight only marks the row, so ClickPlanList must follow for the commands to see a click on
  // it.
  void Click(int index) {
    state_.form.LstFolder.Highlight(index);
    commands::ClickPlanList(state_);
  }

  // Renames the entry last clicked, so call Click first. The script stays in windows_ after this
  // returns, which is why it holds its own copy of name.
  void Rename(const std::string& name) {
    windows_.renameDialog = [this, name](RenameSession& session) {
      session.form.txtName = name;
      commands::ClickRenameOk(session, state_, dialogs_);
    };
    commands::RunRenameCommand(state_, dialogs_, windows_);
  }

  // OK into a fresh destination; what it made there.
  Plan CreateInto(const std::string& destination) {
    tree_.MakeFolders({destination});
    // Box 1 is the destination; box 0 holds the source.
    state_.form.txtPath[1] = tree_ / destination;
    ScriptedFields fields(dialogs_);
    commands::ClickOkButton(state_, dialogs_, fields.inputs);
    return tree_.Folders(destination);
  }

  TempTree tree_;
  AppState state_;
  platform::RecordingDialogs dialogs_{"Branchwick"};
  ScriptedWindows windows_;
};

// Needs a file system that tells case apart, or src/A and src/a would be one folder.
class CaseTwinFoldersTest : public PlanOrderCommandsTest {
 protected:
  CaseTwinFoldersTest() {
    tree_.MakeFolders({"src/A/x", "src/a/y"});
    state_.form.chkDir = {true, false};
    commands::LoadSourceFolder(tree_ / "src", state_, dialogs_);
  }
};

// An order that merely ignored case could put "/a" between "/A" and "/A/x"; each twin must be
// followed at once by its own child.
TEST_F(CaseTwinFoldersTest, EachKeepsItsOwnSubtreeBelowIt) {
  EXPECT_EQ(Entries(state_), (Plan{"/A", "/A/x", "/a", "/a/y"}));
}

TEST_F(CaseTwinFoldersTest, DeleteTakesTheWholeSubtreeAndOkCreatesTheRest) {
  // Entry 0 is "/A". Its subtree is matched by exact case, so "/a" and "/a/y" stay.
  Click(0);
  commands::RunDeleteCommand(state_);
  EXPECT_EQ(Entries(state_), (Plan{"/a", "/a/y"}));
  EXPECT_EQ(CreateInto("out"), (Plan{"/a", "/a/y"}));
  EXPECT_EQ(dialogs_.Messages(), Plan{kSucceeded});
}

TEST_F(CaseTwinFoldersTest, RenameTakesTheWholeSubtree) {
  Click(0);
  Rename("B");
  EXPECT_EQ(Entries(state_), (Plan{"/B", "/B/x", "/a", "/a/y"}));
  EXPECT_EQ(CreateInto("out"), (Plan{"/B", "/B/x", "/a", "/a/y"}));
  EXPECT_EQ(dialogs_.Messages(), Plan{kSucceeded});
}

// A rename leaves the entry in its place, so the list is "/z", "/b", "/c" and no longer sorted. An
// insert that relied on sorted order could put "/b/n" somewhere other than below "/b".
TEST_F(PlanOrderCommandsTest, InsertAfterARenamePutsTheChildBelowItsParent) {
  state_.form.LstFolder.AddSortedBatch({"/a", "/b", "/c"});
  Click(0);
  Rename("z");
  ASSERT_EQ(Entries(state_), (Plan{"/z", "/b", "/c"}));
  Click(1);
  Form2 fields;
  fields.txtName = "n";
  fields.OptNoFlag = 2;
  // Takes a copy of fields and replaces the whole form, so no default of the dialog reaches the
  // result.
  windows_.serialDialog = [this, fields](SerialSession& session) {
    session.form = fields;
    commands::ClickSerialOk(session, state_, dialogs_);
  };
  commands::RunInsertCommand(state_, dialogs_, windows_);
  EXPECT_EQ(Entries(state_), (Plan{"/z", "/b", "/b/n", "/c"}));
  // The highlight stays on the parent, not on the new child.
  EXPECT_EQ(state_.form.LstFolder.TextAt(state_.form.LstFolder.HighlightedIndex()), "/b");
  // The folders come back in name order, with "/z" last, whatever order the plan had.
  EXPECT_EQ(CreateInto("out"), (Plan{"/b", "/b/n", "/c", "/z"}));
  EXPECT_EQ(dialogs_.Messages(), Plan{kSucceeded});
}

}  // namespace
