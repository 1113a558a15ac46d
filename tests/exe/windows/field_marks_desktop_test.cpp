// A template whose names hold asked words, choices and 連番, copied in the
// real main window onto the real X clipboard and read by xclip, then typed
// by xclip and pasted again: every mark byte for byte.
#include <QTest>

#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/x_peer.h"

namespace {

using Plan = std::vector<std::string>;
const std::string kPlanType = "application/x-branchwick-plan";

const Plan kTemplate = {
    "/{=部署:総務|経理|営業}",
    "/{=部署:総務|経理|営業}/{=案件名=新規案件}_{連番:3}",
    "/{=部署:総務|経理|営業}/{=案件名=新規案件}_{連番:3}/{=区分:a\\|b|c\\:d|\\*|*}",
    "/{和暦年度}年度_{ユーザー名}",
    "/{和暦年度}年度_{ユーザー名}/{対象フォルダ名}",
};

class FieldMarksDesktopTest : public MainWindowTest {};

TEST_F(FieldMarksDesktopTest, ACopiedTemplateReadsBackByteForByte) {
  SetPlan(kTemplate);
  form1->me_Copy->trigger();
  QApplication::processEvents();
  const PlanList plan = PlanOf(kTemplate);
  const x_peer::Outcome text = x_peer::Run({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
  EXPECT_EQ(text.out, plan_text::WritePlanText(plan));
  // An editor shows a field as it was typed.
  EXPECT_NE(text.out.find("\t{=案件名=新規案件}_{連番:3}\n"), std::string::npos) << text.out;
  const x_peer::Outcome typed = x_peer::Run({"xclip", "-o", "-selection", "clipboard", "-t", kPlanType});
  EXPECT_EQ(typed.out, plan_file::PlanText(plan));

  // The outline back from another program, into an empty plan.
  state.form.LstFolder.Clear();
  x_peer::SetClipboard(text.out);
  form1->me_Paste->trigger();
  EXPECT_EQ(Entries(), ::Entries(plan));
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
  x_peer::SetClipboard("someone else's");
}

}  // namespace
