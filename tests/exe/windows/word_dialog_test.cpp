// 「名前の入力」 opened by the main window's OK on a plan whose names hold
// fields, driven offscreen through its real widgets.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "EXE/plan/branchwick_messages.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/word_dialog.h"
#include "shared/folder_name.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
using platform::WordDialog;

// Parents stand before their children. {年度} and {date} are filled from the day, while {=案件名} is
// asked of the user; it occurs five times, spread over three entries.
const Plan kTemplate = {"/{年度}年度", "/{年度}年度/{=案件名}", "/{年度}年度/{=案件名}/{=案件名}_見積",
                        "/{年度}年度/{=案件名}/{date}_{=案件名}"};

WordDialog& AsWordDialog(QWidget* modal) {
  auto* dialog = dynamic_cast<WordDialog*>(modal);
  EXPECT_NE(dialog, nullptr);
  return *dialog;
}

// The rows are turned back from display text, so they compare directly with plan entries.
std::vector<std::string> Preview(const WordDialog& dialog) {
  std::vector<std::string> names;
  for (int i = 0; i < dialog.lstPreview->count(); ++i)
    names.push_back(platform::FromDisplay(dialog.lstPreview->item(i)->text()));
  return names;
}

// Asks the accessibility interface, so the result is the name a screen reader is given, whatever
// text stands beside the control.
std::string AccessibleName(QWidget* control) {
  return platform::FromDisplay(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name));
}

// The base class has already started the program and shown form1 when this constructor runs, so
// the tests only set the day, the destination and the plan. TearDown of the base then checks that
// each queued step was taken.
class WordDialogTest : public MainWindowTest {
 protected:
  WordDialogTest() {
    // The Japanese fiscal year begins on 1 April, so 31 March 2026 still belongs to 2025年度 while
    // {date} gives 20260331. A day on which both years agree would not tell the two fields apart.
    form1->today = [] { return std::chrono::year{2026} / std::chrono::month{3} / std::chrono::day{31}; };
    tree_.MakeFolders({"out"});
    state.form.txtPath[1] = tree_ / "out";
    SetPlan(kTemplate);
  }

  TempTree tree_;
};

TEST_F(WordDialogTest, AsksAWordUsedThreeTimesOnceAndMakesTheFilledPlan) {
  std::vector<std::string> words;
  std::vector<std::string> preview;
  // Queued before the click on form1, because that click opens the dialog and the checks after it
  // need what this step collected.
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("名前の入力"));
    // One name is collected for each box, so a word asked twice would show up as a second element.
    for (QLineEdit* box : dialog.txtWord) words.push_back(AccessibleName(box));
    dialog.txtWord.at(0)->insert(QStringLiteral("青葉ビル"));
    // Read before OK is pressed, which shows that the preview follows the box while the user
    // types.
    preview = Preview(dialog);
    dialog.btnOK->click();
  });
  form1->btnOK->click();
  EXPECT_EQ(words, std::vector<std::string>{"案件名"});
  EXPECT_EQ(preview, (Plan{"/2025年度", "/2025年度/青葉ビル", "/2025年度/青葉ビル/青葉ビル_見積",
                           "/2025年度/青葉ビル/20260331_青葉ビル"}));
  // The same four folders as in the preview, but the tree lists the dated one first, where the
  // preview keeps the order of the plan.
  EXPECT_EQ(tree_.Folders("out"), (Plan{"/2025年度", "/2025年度/青葉ビル", "/2025年度/青葉ビル/20260331_青葉ビル",
                                        "/2025年度/青葉ビル/青葉ビル_見積"}));
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kSucceeded});
  // The list keeps its fields: the plan stays a template.
  EXPECT_EQ(Entries(), kTemplate);
  EXPECT_EQ(Shown(1), QStringLiteral("/{年度}年度/{=案件名}"));
  EXPECT_EQ(state.lastDestinationFolder, tree_ / "out");
}

TEST_F(WordDialogTest, ARefusedAnswerKeepsTheDialogOpen) {
  bool stayedOpen = false;
  std::string boxAfter;
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    QTest::keyClicks(dialog.txtWord.at(0), QStringLiteral("a:b"));
    // The colon breaks the folder name rule, so this click brings up the message and returns with
    // the dialog still open. Visibility and text are read at that moment, before Cancel closes it.
    dialog.btnOK->click();
    stayedOpen = dialog.isVisible();
    boxAfter = platform::FromDisplay(dialog.txtWord.at(0)->text());
    // Ends the modal dialog, so that the click on form1 can return.
    dialog.btnCancel->click();
  });
  form1->btnOK->click();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(boxAfter, "a:b");
  EXPECT_EQ(driver.messages, std::vector<std::string>{folder_name::FolderNameMessage()});
  // An assertion that stops the test, since seen[0] must not be read from an empty list.
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.seen[0].caption, QStringLiteral("Branchwick"));
  EXPECT_EQ(tree_.Folders("out"), Plan{});
}

// Create shows the same dialog with no window of its own: its refusals carry Create's title.
TEST(WordDialogCaption, RefusalsCarryTheProgramsTitle) {
  // This test has no fixture and so no TearDown; the driver is its own, and what it saw is checked
  // below.
  ModalDriver driver;
  const platform::WordPrompt::Request request{{"案件名"},
                                              [](const std::vector<std::string>&) {
                                                // The preview plays no part here, so it is given no
                                                // names.
                                                return std::vector<std::string>{};
                                              },
                                              [](const std::vector<std::string>& answers,
                                                 platform::UserDialogs& dialogs) {
                                                // The check reports through the dialogs the prompt
                                                // hands it, which is how the message gets the title
                                                // given to QtWordPrompt.
                                                return folder_name::ValidateFolderName(answers.at(0), dialogs);
                                              }};
  platform::QtWordPrompt prompt(nullptr, QStringLiteral("Branchwick_Create"));
  driver.Then([](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    QTest::keyClicks(dialog.txtWord.at(0), QStringLiteral("a:b"));
    dialog.btnOK->click();
    dialog.btnCancel->click();
  });
  // An empty result shows that "a:b" was not accepted by OK and that Cancel ended the dialog.
  EXPECT_EQ(prompt.AskWords(request), std::nullopt);
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.seen[0].caption, QStringLiteral("Branchwick_Create"));
}

TEST_F(WordDialogTest, CancelMakesNothing) {
  driver.Then([](QWidget* modal) { AsWordDialog(modal).btnCancel->click(); });
  form1->btnOK->click();
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
  EXPECT_EQ(tree_.Folders("out"), Plan{});
  EXPECT_EQ(Entries(), kTemplate);
}

TEST_F(WordDialogTest, EveryControlIsNamedForAScreenReader) {
  std::vector<std::string> names;
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    for (QWidget* control :
         std::vector<QWidget*>{dialog.txtWord.at(0), dialog.lstPreview, dialog.btnOK, dialog.btnCancel})
      names.push_back(AccessibleName(control));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
    // Focus is checked before anything is clicked, so typing can start in the first word box at
    // once.
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtWord.at(0));
    dialog.btnCancel->click();
  });
  form1->btnOK->click();
  EXPECT_EQ(names, (std::vector<std::string>{"案件名", "作成されるフォルダ", "OK", "キャンセル"}));
}

TEST_F(WordDialogTest, APlanWithoutFieldsOpensNoDialog) {
  // The constructor has already put the template in the list, and its fields would open the
  // dialog.
  state.form.LstFolder.Clear();
  // Braces alone do not make a field: this name must reach the disk exactly as written.
  SetPlan({"/{645FF040-5081-101B-9F08-00AA002F954E}", "/a"});
  form1->btnOK->click();
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kSucceeded});
  EXPECT_EQ(tree_.Folders("out"), (Plan{"/a", "/{645FF040-5081-101B-9F08-00AA002F954E}"}));
}

}  // namespace
