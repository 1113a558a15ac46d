// Folders found by a scan whose names end in "?" (Linux allows it) are no
// optional parts: OK makes them as they were found, without opening
// 「名前の入力」, also after a plan file or the clipboard carried the plan. A
// "?" typed in a name stays the mark of an optional part. Real folders in a
// temp dir.
#include <gtest/gtest.h>

#include <algorithm>

#include "EXE/commands/list_commands.h"
#include "EXE/commands/ok_button.h"
#include "EXE/commands/plan_clipboard_commands.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/rename_input.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// Every way a found name may end in "?": after a brace, after backslashes
// that must stay, the "?" alone, two of them, and one inside a name.
const Texts kFound = {"src/what?/内部",   "src/x/y?/z", "src/b\\?", "src/c\\\\?/d", "src/?",
                      "src/{yyyy}?/{=w}", "src/??",     "src/d?e",  "src/f\\",      "src/g\\??"};

class ScannedQuestionMarks : public testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFolders(kFound);
    commands::LoadSourceFolder(tree / "src", state, dialogs);
    ASSERT_EQ(Entries(state.form.LstFolder).size(), tree.Folders("src").size());
  }

  // What OK makes of `from`'s plan in a new folder `out`; the prompt opens `openings` times.
  Texts MadeBy(AppState& from, const std::string& out, std::size_t openings = 0) {
    tree.MakeFolders({out});
    from.form.txtPath[1] = tree / out;
    platform::RecordingDialogs shown("Branchwick");
    ScriptedFields fields(shown);
    for (std::size_t i = 0; i < openings; ++i) fields.prompt.presses.push_back(Texts{});
    commands::ClickOkButton(from, shown, fields.inputs);
    EXPECT_EQ(fields.prompt.openings.size(), openings);
    EXPECT_EQ(shown.Messages(), Texts{branchwick_message::kSucceeded});
    return tree.Folders(out);
  }

  TempTree tree;
  AppState state;
  platform::RecordingDialogs dialogs{"Branchwick"};
};

TEST_F(ScannedQuestionMarks, OkMakesThemAsFoundWithoutTheForm) {
  // The plan marks each found "?" as the name's own.
  const Texts planned = Entries(state.form.LstFolder);
  EXPECT_NE(std::find(planned.begin(), planned.end(), "/what\\?"), planned.end());
  EXPECT_NE(std::find(planned.begin(), planned.end(), "/x/y\\?/z"), planned.end());
  EXPECT_NE(std::find(planned.begin(), planned.end(), "/d?e"), planned.end());
  EXPECT_EQ(MadeBy(state, "out"), tree.Folders("src"));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

TEST_F(ScannedQuestionMarks, ASavedPlanOpensAsTheSamePlan) {
  const std::string file = tree / "plan.bwplan";
  ASSERT_TRUE(commands::SavePlanFile(file, state, dialogs));
  AppState opened;
  ASSERT_TRUE(commands::OpenPlanFile(file, opened, dialogs));
  EXPECT_EQ(Entries(opened.form.LstFolder), Entries(state.form.LstFolder));
  EXPECT_EQ(MadeBy(opened, "out"), tree.Folders("src"));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

TEST_F(ScannedQuestionMarks, TheCopiedPlanAndItsOutlinePasteAsTheSamePlan) {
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
TEST_F(ScannedQuestionMarks, AScannedRootIsMadeAsFound) {
  tree.MakeFolders({"root?/a?"});
  AppState rooted;
  rooted.form.chkDir[1] = true;
  commands::LoadSourceFolder(tree / "root?", rooted, dialogs);
  EXPECT_EQ(Entries(rooted.form.LstFolder), (Texts{"/root\\?", "/root\\?/a\\?"}));
  EXPECT_EQ(MadeBy(rooted, "out"), (Texts{"/root?", "/root?/a?"}));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

// A "?" typed through 名前の変更 makes the renamed entry an optional part,
// offered unticked, while the found ones beside it stay as they were found.
TEST_F(ScannedQuestionMarks, ATypedMarkStaysAnOptionalPart) {
  const Texts planned = Entries(state.form.LstFolder);
  const auto at = std::find(planned.begin(), planned.end(), "/what\\?");
  ASSERT_NE(at, planned.end());
  const int selected = static_cast<int>(at - planned.begin());
  state.form.LstFolder.Highlight(selected);
  state.selectedIndex = selected;
  ScriptedWindows windows;
  windows.renameDialog = [&](RenameSession& session) {
    EXPECT_EQ(session.form.txtName, "what\\?");
    session.form.txtName = "案件?";
    EXPECT_TRUE(commands::ClickRenameOk(session, state, dialogs));
  };
  commands::RunRenameCommand(state, dialogs, windows);
  const Texts renamed = Entries(state.form.LstFolder);
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), "/案件?/内部"), renamed.end());
  Texts expected;
  for (const std::string& folder : tree.Folders("src"))
    if (!folder.starts_with("/what?")) expected.push_back(folder);
  EXPECT_EQ(MadeBy(state, "out", 1), expected);
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

}  // namespace
