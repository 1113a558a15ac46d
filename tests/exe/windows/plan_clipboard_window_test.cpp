// 編集 → コピー and 貼り付け in the real main window on the real X clipboard,
// with xclip as the other program.
#include <QTest>

#include "EXE/plan/branchwick_messages.h"
#include "platform/clipboard/qt_clipboard.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/x_peer.h"

namespace {

using Plan = std::vector<std::string>;
namespace message = branchwick_message;
const std::string kPlanType = "application/x-branchwick-plan";

// The entries in the plan order, as the list keeps them.
Plan InPlanOrder(const Plan& entries) { return ::Entries(PlanOf(entries)); }

std::string Lines(const std::string& first, const std::string& second) { return first + "\r\n" + second; }

struct PasteCase {
  std::string name;
  std::string text;
  Plan after;  // any order; the list's is the plan order
  std::vector<std::string> messages = {};
  Plan before = {"/既存"};
  int selected = -1;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteFromTheDesktop : public MainWindowTest, public testing::WithParamInterface<PasteCase> {};

TEST_P(PasteFromTheDesktop, ReadsTheTextIntoTheList) {
  const PasteCase& c = GetParam();
  SetPlan(c.before);
  if (c.selected >= 0) ClickEntry(c.selected);
  x_peer::SetClipboard(c.text);
  form1->me_Paste->trigger();
  EXPECT_EQ(Entries(), InPlanOrder(c.after));
  EXPECT_EQ(driver.messages, c.messages);
  // The list shows what the plan holds.
  ASSERT_EQ(form1->LstFolder->model()->rowCount(), static_cast<int>(c.after.size()));
  EXPECT_EQ(Shown(0).toStdString(), Entries().front());
}

const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Texts, PasteFromTheDesktop,
    testing::Values(
        PasteCase{"plan_file_lines", "/2026年度\n/2026年度/01_見積\n", {"/既存", "/2026年度", "/2026年度/01_見積"}},
        PasteCase{"backslash_paths", "案件\\見積\r\n案件\\契約\r\n", {"/既存", "/案件", "/案件/見積", "/案件/契約"}},
        PasteCase{"windows_absolute_paths",
                  "C:\\data\\案件\r\nC:\\data\\案件\\見積\r\n",
                  {"/既存", "/案件", "/案件/見積"}},
        PasteCase{"find_output", ".\n./a\n./a/b\n./c\n", {"/既存", "/a", "/a/b", "/c"}},
        PasteCase{"tabs", "a\n\tb\n\t\tc\nd\n", {"/既存", "/a", "/a/b", "/a/b/c", "/d"}},
        PasteCase{"spaces", "a\n  b\n    c\n  d\n", {"/既存", "/a", "/a/b", "/a/b/c", "/a/d"}},
        PasteCase{"ideographic_spaces",
                  "議事録\n　第1回\n　第2回\n",
                  {"/既存", "/議事録", "/議事録/第1回", "/議事録/第2回"}},
        // A numbered item asks whether its number stays; the driver answers いいえ.
        PasteCase{"markdown_bullets",
                  "- a\n  - b\n  * c\n+ d\n1. e\n",
                  {"/既存", "/a", "/a/b", "/a/c", "/d", "/e"},
                  {message::kAskKeepListNumbers}},
        PasteCase{"tree_drawing", ".\n├── a\n│   └── b\n└── c\n", {"/既存", "/a", "/a/b", "/c"}},
        PasteCase{"spreadsheet_columns", "a\tb\n\tc\nd\t\n", {"/既存", "/a", "/a/b", "/a/c", "/d"}},
        PasteCase{"japanese_blank_lines_crlf_bom",
                  kBom + "2026年度\r\n\r\n\t01_見積\r\n   \r\n\t02_契約\r\n",
                  {"/既存", "/2026年度", "/2026年度/01_見積", "/2026年度/02_契約"}},
        PasteCase{"below_the_selected_entry", "x\n\ty\n", {"/既存", "/既存/x", "/既存/x/y"}, {}, {"/既存"}, 0},
        PasteCase{"a_mixture_is_refused",
                  "a/b\n\tc\n",
                  {"/既存"},
                  {Lines(Lines("2 行目", "「\tc」"), message::kTextMixedFormats)}},
        PasteCase{"an_outline_that_skips_a_level",
                  "a\n\t\tb\n",
                  {"/既存"},
                  {Lines(Lines("2 行目", "「\t\tb」"), message::kTextSkipsALevel)}},
        PasteCase{
            "a_planned_name_stays_out", "既存\nnew\n", {"/既存", "/new"}, {Lines("/既存", message::kAlreadyPlanned)}}),
    [](const auto& info) { return info.param.name; });

class DesktopClipboardTest : public MainWindowTest {};

// What Branchwick copied stays on the clipboard after its window is gone,
// the text for editors and the plan under its own type, byte for byte.
TEST_F(DesktopClipboardTest, TheCopiedPlanOutlivesTheWindow) {
  const Plan plan = {"/a", "/a/100%", "/a/x:y", "/a/x:y/深い", "/b"};
  SetPlan(plan);
  ClickEntry(0);
  form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
  PressKey(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
  form1.reset();
  QApplication::processEvents();

  const x_peer::Outcome text = x_peer::Run({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
  // A name the name rule refuses when typed (a scan can plan it) is escaped, so it reads back.
  EXPECT_EQ(text.out, "a\n\t100%25\n\tx%3Ay\n\t\t深い\n");
  const x_peer::Outcome typed = x_peer::Run({"xclip", "-o", "-selection", "clipboard", "-t", kPlanType});
  EXPECT_EQ(typed.out, "/a\n/a/100%25\n/a/x%3Ay\n/a/x%3Ay/深い\n");
  const x_peer::Outcome targets = x_peer::Run({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"});
  for (const char* target : {"UTF8_STRING", "TEXT", "STRING", "text/plain", kPlanType.c_str()}) {
    EXPECT_NE(targets.out.find(target), std::string::npos) << target << " in " << targets.out;
  }
  // Another program takes the clipboard: the holder ends, as Copy's does.
  x_peer::SetClipboard("someone else's");
}

// Copied and pasted within the window, through the holder: the subtree comes
// back below another entry with every byte of its names.
TEST_F(DesktopClipboardTest, ACopiedSubtreePastesBelowAnotherEntry) {
  SetPlan({"/a", "/a/x:y", "/a/x:y/new\nline", "/b"});
  ClickEntry(0);
  form1->me_Copy->trigger();
  // Back in the event loop, as between two commands: Qt hears of the clipboard's new owner.
  QApplication::processEvents();
  ClickEntry(3);
  form1->me_Paste->trigger();
  EXPECT_EQ(Entries(), (Plan{"/a", "/a/x:y", "/a/x:y/new\nline", "/b", "/b/a", "/b/a/x:y", "/b/a/x:y/new\nline"}));
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
  x_peer::SetClipboard("someone else's");
}

// A plan written by another program under the plan type is pasted byte for
// byte, before the text beside it.
TEST_F(DesktopClipboardTest, ThePlanTypeIsReadAsAPlanFile) {
  x_peer::SetClipboard("/p/%0A\n/p/%FF%25\n", kPlanType);
  platform::QtClipboard clipboard;
  const platform::ClipboardRead read = clipboard.GetData(kPlanType);
  EXPECT_EQ(read.status, platform::ClipboardStatus::Ok);
  EXPECT_EQ(read.text, "/p/%0A\n/p/%FF%25\n");
  EXPECT_EQ(clipboard.GetData("application/x-other").status, platform::ClipboardStatus::NoText);
  form1->me_Paste->trigger();
  EXPECT_EQ(Entries(), InPlanOrder({"/p", "/p/\n", "/p/\xff%"}));
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
}

// Ctrl+V in the list pastes; one paste is one step of 元に戻す.
TEST_F(DesktopClipboardTest, CtrlVPastesAndUndoTakesTheWholePasteBack) {
  SetPlan({"/a", "/b"});
  ClickEntry(0);
  x_peer::SetClipboard("x\n\ty\nz\n");
  form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
  PressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Entries(), (Plan{"/a", "/a/x", "/a/x/y", "/a/z", "/b"}));
  EXPECT_TRUE(form1->me_Undo->isEnabled());
  form1->me_Undo->trigger();
  EXPECT_EQ(Entries(), (Plan{"/a", "/b"}));
  EXPECT_EQ(state.selectedIndex, 0);
}

}  // namespace
