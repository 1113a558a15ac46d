// Folders found by a scan whose names look like fields are made as they were
// found, through every way a plan takes: OK, a plan file saved and opened
// again, コピー and 貼り付け of the plan and of its outline. Real folders in a
// temp dir; 「名前の入力」 opened at all fails the test.
#include <gtest/gtest.h>

#include "EXE/commands/ok_button.h"
#include "EXE/commands/plan_clipboard_commands.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

class ScannedBraces : public testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFolders({"src/{yyyy}/{=w}", "src/{mm}x", "src/a\\{dd}", "src/{645FF040}"});
    commands::LoadSourceFolder(tree / "src", state, dialogs);
    ASSERT_EQ(state.form.LstFolder.Count(), 5u);
  }

  // What OK makes of `from`'s plan in a new folder `out`.
  Texts MadeBy(AppState& from, const std::string& out) {
    tree.MakeFolders({out});
    from.form.txtPath[1] = tree / out;
    platform::RecordingDialogs shown("Branchwick");
    ScriptedFields fields(shown);
    commands::ClickOkButton(from, shown, fields.inputs);
    EXPECT_EQ(fields.prompt.openings.size(), 0u);
    EXPECT_EQ(shown.Messages(), Texts{branchwick_message::kSucceeded});
    return tree.Folders(out);
  }

  TempTree tree;
  AppState state;
  platform::RecordingDialogs dialogs{"Branchwick"};
};

TEST_F(ScannedBraces, OkMakesThemAsFound) {
  EXPECT_EQ(MadeBy(state, "out"), tree.Folders("src"));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

TEST_F(ScannedBraces, ASavedPlanOpensAsTheSamePlan) {
  const std::string file = tree / "plan.bwplan";
  ASSERT_TRUE(commands::SavePlanFile(file, state, dialogs));
  AppState opened;
  ASSERT_TRUE(commands::OpenPlanFile(file, opened, dialogs));
  EXPECT_EQ(Entries(opened.form.LstFolder), Entries(state.form.LstFolder));
  EXPECT_EQ(MadeBy(opened, "out"), tree.Folders("src"));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

TEST_F(ScannedBraces, TheCopiedPlanAndItsOutlinePasteAsTheSamePlan) {
  FakeClipboard clipboard;
  commands::RunCopyCommand(state, clipboard, dialogs);
  AppState fromPlan;
  commands::RunPasteCommand(fromPlan, clipboard, dialogs);
  EXPECT_EQ(Entries(fromPlan.form.LstFolder), Entries(state.form.LstFolder));
  clipboard.heldData.reset();
  AppState fromOutline;
  commands::RunPasteCommand(fromOutline, clipboard, dialogs);
  EXPECT_EQ(Entries(fromOutline.form.LstFolder), Entries(state.form.LstFolder));
  EXPECT_EQ(MadeBy(fromOutline, "out"), tree.Folders("src"));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

// With the folder itself on top, the folder's own name is found on disk too.
TEST_F(ScannedBraces, AScannedRootIsMadeAsFound) {
  tree.MakeFolders({"{yyyy}/{=w}"});
  AppState rooted;
  rooted.form.chkDir[1] = true;
  commands::LoadSourceFolder(tree / "{yyyy}", rooted, dialogs);
  ASSERT_EQ(rooted.form.LstFolder.Count(), 2u);
  EXPECT_EQ(MadeBy(rooted, "out"), (Texts{"/{yyyy}", "/{yyyy}/{=w}"}));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

}  // namespace
