// Folders found by a scan whose names look like fields, or end in "?" as an
// optional part's name does (Linux allows it), are made as they were found,
// through every way a plan takes: OK, a plan file saved and opened again,
// コピー and 貼り付け of the plan and of its outline, without opening
// 「名前の入力」. A "?" typed in a name stays the mark of an optional part.
// Real folders in a temp dir.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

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

struct FoundNames {
  const char* name;
  Texts folders;      // below the temp dir, the source src among them
  std::string root;   // a source scanned with its own name on top
  Texts rootFolders;  // what that source holds, itself first
  friend void PrintTo(const FoundNames& found, std::ostream* out) { *out << found.name; }
};

const FoundNames kBraces{"braces",
                         {"src/{yyyy}/{=w}", "src/{mm}x", "src/a\\{dd}", "src/{645FF040}"},
                         "{yyyy}",
                         {"/{yyyy}", "/{yyyy}/{=w}"}};
// Every way a found name may end in "?": after a brace, after backslashes
// that must stay, the "?" alone, two of them, and one inside a name.
const FoundNames kQuestionMarks{"question_marks",
                                {"src/what?/内部", "src/x/y?/z", "src/b\\?", "src/c\\\\?/d", "src/?",
                                 "src/{yyyy}?/{=w}", "src/??", "src/d?e", "src/f\\", "src/g\\??"},
                                "root?",
                                {"/root?", "/root?/a?"}};

class ScannedNames : public testing::TestWithParam<FoundNames> {
 protected:
  void SetUp() override {
    tree.MakeFolders(GetParam().folders);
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

TEST_P(ScannedNames, OkMakesThemAsFound) {
  EXPECT_EQ(MadeBy(state, "out"), tree.Folders("src"));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

TEST_P(ScannedNames, ASavedPlanOpensAsTheSamePlan) {
  const std::string file = tree / "plan.bwplan";
  ASSERT_TRUE(commands::SavePlanFile(file, state, dialogs));
  AppState opened;
  ASSERT_TRUE(commands::OpenPlanFile(file, opened, dialogs));
  EXPECT_EQ(Entries(opened.form.LstFolder), Entries(state.form.LstFolder));
  EXPECT_EQ(MadeBy(opened, "out"), tree.Folders("src"));
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

TEST_P(ScannedNames, TheCopiedPlanAndItsOutlinePasteAsTheSamePlan) {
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
TEST_P(ScannedNames, AScannedRootIsMadeAsFound) {
  for (const std::string& folder : GetParam().rootFolders) tree.MakeFolders({folder.substr(1)});
  AppState rooted;
  rooted.form.chkDir[1] = true;
  commands::LoadSourceFolder(tree / GetParam().root, rooted, dialogs);
  ASSERT_EQ(rooted.form.LstFolder.Count(), GetParam().rootFolders.size());
  EXPECT_EQ(MadeBy(rooted, "out"), GetParam().rootFolders);
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

INSTANTIATE_TEST_SUITE_P(Found, ScannedNames, testing::Values(kBraces, kQuestionMarks),
                         [](const auto& info) { return std::string(info.param.name); });

class ScannedQuestionMarks : public ScannedNames {};

// The plan marks each found "?" as the name's own, and a "?" inside a name is no mark at all.
TEST_P(ScannedQuestionMarks, ThePlanMarksThemAsTheNamesOwn) {
  const Texts planned = Entries(state.form.LstFolder);
  for (const char* entry : {"/what\\?", "/x/y\\?/z", "/d?e"})
    EXPECT_NE(std::find(planned.begin(), planned.end(), entry), planned.end()) << entry;
}

// A "?" typed through 名前の変更 makes the renamed entry an optional part,
// offered unticked, while the found ones beside it stay as they were found.
TEST_P(ScannedQuestionMarks, ATypedMarkStaysAnOptionalPart) {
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

INSTANTIATE_TEST_SUITE_P(Found, ScannedQuestionMarks, testing::Values(kQuestionMarks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
