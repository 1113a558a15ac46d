// A plan whose names hold fields, copied and pasted again: through the plan
// type and through the outline text alone, every mark comes back byte for byte.
#include <gtest/gtest.h>

#include "EXE/commands/plan_clipboard_commands.h"
#include "EXE/plan/plan_text.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/plan_test_support.h"

namespace {

using Plan = std::vector<std::string>;

const Plan kMarks = {
    "/{=部署:総務|経理|営業}",
    "/{=部署:総務|経理|営業}/{=部署:総務|経理|*}",
    "/{=案件名=新規案件}_{連番:3}",
    "/{=区分:a\\|b|c\\:d|e\\=f|\\*|\\\\|g\\}h}",
    "/{和暦年度}年度",
    "/{和暦年度}年度/{ユーザー名}",
    "/{和暦年度}年度/{ユーザー名}/{対象フォルダ名}_{連番}",
    "/見積:初回|改",          // no field: its characters escaped as before
    "/\\{=部署:総務||営業}",  // found on disk, not well formed
    "/\\{=部署:総務|経理}",   // found on disk: a literal brace
    "/{=担当:佐藤|鈴木|*}",
    "/{=担当:佐藤|鈴木|*}/- {=w}",
};

TEST(FieldMarksClipboard, ACopiedTemplateComesBackByteForByte) {
  for (const bool throughText : {false, true}) {
    SCOPED_TRACE(throughText ? "the text" : "the plan type");
    AppState from = StateWithPlan(kMarks);
    FakeClipboard clipboard;
    platform::RecordingDialogs dialogs("Branchwick");
    commands::RunCopyCommand(from, clipboard, dialogs);
    // The outline shows a field as it was typed.
    EXPECT_NE(clipboard.held.find("{=部署:総務|経理|営業}"), std::string::npos) << clipboard.held;
    EXPECT_NE(clipboard.held.find("{=案件名=新規案件}_{連番:3}"), std::string::npos) << clipboard.held;
    if (throughText) clipboard.heldData.reset();
    AppState to = StateWithPlan({"/t"}, 0);
    commands::RunPasteCommand(to, clipboard, dialogs);
    Plan expected = {"/t"};
    for (const std::string& entry : Entries(from)) expected.push_back("/t" + entry);
    EXPECT_EQ(Entries(to), expected) << clipboard.held;
    EXPECT_TRUE(dialogs.events.empty()) << dialogs.Messages().front();
  }
}

// Typed in an editor and pasted: the marks are read as the name rule reads them.
TEST(FieldMarksClipboard, AnOutlineTypedByHandTakesTheMarks) {
  const plan_text::ReadResult read =
      plan_text::ReadPlanText("案件_{連番:3}\n\t{=部署:総務|経理|*}\n\t{=案件名=新規}\n見積:初回\n{=部署:}\n");
  ASSERT_FALSE(read.failed);
  EXPECT_EQ(read.entries,
            (Plan{"/案件_{連番:3}", "/案件_{連番:3}/{=部署:総務|経理|*}", "/案件_{連番:3}/{=案件名=新規}"}));
  ASSERT_EQ(read.refused.size(), 2u);
  EXPECT_EQ(read.refused[0].name, "見積:初回");
  EXPECT_EQ(read.refused[1].name, "{=部署:}");
}

}  // namespace
