// The plan kept in a file as a document, through the real window: 上書き保存,
// the mark of changes not saved, the question before closing and the save
// dialog's start.
#include <stdlib.h>

#include <QAccessible>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "EXE/windows/save_questions.h"
#include "platform/qt/qt_text.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/folder_contents.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
using Presses = std::deque<QMessageBox::StandardButton>;

// With a configuration folder of the test's own, and the plan /a, /b opened
// from p.bwplan on the command line. The window's close ends no test run.
class PlanDocumentTest : public MainWindowTest {
 protected:
  explicit PlanDocumentTest(Presses presses = {}) : MainWindowTest(std::move(presses)) {
    ::setenv("XDG_CONFIG_HOME", (tree_ / "config").c_str(), 1);
    QApplication::setQuitOnLastWindowClosed(false);
    tree_.MakeFile("p.bwplan", "/a\n/b\n");
    const std::string path = tree_ / "p.bwplan";
    const char* argv[] = {"Branchwick", path.c_str()};
    form1->Load(2, argv);
  }
  ~PlanDocumentTest() override { ::unsetenv("XDG_CONFIG_HOME"); }

  void ChangePlan() {
    ClickEntry(0);
    PressKey(Qt::Key_Delete);
  }
  // What a screen reader says of the label, and of the plan as it takes the focus.
  QStringList Spoken() const {
    return {QAccessible::queryAccessibleInterface(form1->lblPlanFile)->text(QAccessible::Name),
            QAccessible::queryAccessibleInterface(form1->LstFolder)->text(QAccessible::Description)};
  }

  TempTree tree_;
};

// The file's name beside the plan, marked while a change is not in it, and
// read out so; 上書き保存 writes the file without a question.
TEST_F(PlanDocumentTest, SaveWritesTheOpenedFileAndClearsTheMark) {
  EXPECT_EQ(form1->lblPlanFile->text(), QStringLiteral("p.bwplan"));
  EXPECT_EQ(Spoken(), QStringList(2, QStringLiteral("p.bwplan")));
  EXPECT_EQ(form1->lblPlanFile->toolTip(), platform::ToDisplay(tree_ / "p.bwplan"));
  ChangePlan();
  EXPECT_EQ(form1->lblPlanFile->text(), QStringLiteral("p.bwplan *"));
  EXPECT_EQ(Spoken(), QStringList(2, QStringLiteral("p.bwplan、未保存の変更があります")));
  form1->mf_Save->trigger();
  EXPECT_EQ(FileContent(tree_ / "p.bwplan"), "/b\n");
  EXPECT_EQ(form1->lblPlanFile->text(), QStringLiteral("p.bwplan"));
  EXPECT_EQ(Spoken(), QStringList(2, QStringLiteral("p.bwplan")));
  EXPECT_TRUE(driver.messages.empty());
  EXPECT_EQ(form1->windowTitle(), QStringLiteral("Branchwick"));
}

// 閉じる and the close box on a changed plan ask, and each answer does its part.
struct CloseCase {
  std::string name;
  bool closeBox;  // else 閉じる
  QMessageBox::StandardButton press;
  bool closed;
  std::string fileAfter;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseChangedPlan : public PlanDocumentTest, public testing::WithParamInterface<CloseCase> {
 protected:
  CloseChangedPlan() : PlanDocumentTest({GetParam().press}) {}
};

TEST_P(CloseChangedPlan, AsksWhetherToSaveIt) {
  ChangePlan();
  if (GetParam().closeBox) {
    form1->close();
  } else {
    form1->btnCancel->click();
  }
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.messages, std::vector<std::string>{"p.bwplan\r\n変更を保存しますか？"});
  EXPECT_EQ(driver.seen[0].caption, QStringLiteral("Branchwick"));
  EXPECT_TRUE(driver.allPlainText);
  EXPECT_EQ(form1->isVisible(), !GetParam().closed);
  EXPECT_EQ(FileContent(tree_ / "p.bwplan"), GetParam().fileAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloseChangedPlan,
    testing::Values(CloseCase{"save_by_close_box", true, QMessageBox::Save, true, "/b\n"},
                    CloseCase{"dont_save_by_close_box", true, QMessageBox::Discard, true, "/a\n/b\n"},
                    CloseCase{"cancel_by_close_box", true, QMessageBox::Cancel, false, "/a\n/b\n"},
                    CloseCase{"save_by_button", false, QMessageBox::Save, true, "/b\n"},
                    CloseCase{"dont_save_by_button", false, QMessageBox::Discard, true, "/a\n/b\n"},
                    CloseCase{"cancel_by_button", false, QMessageBox::Cancel, false, "/a\n/b\n"}),
    [](const auto& info) { return info.param.name; });

// The boxes alone, over a window of their own, answered by the keyboard.
class SaveQuestionsTest : public testing::Test {
 protected:
  // Runs `answer` on the box once it is up.
  void WhenShown(std::function<void(QMessageBox&)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      answer(*box);
    });
  }

  QWidget owner_;
  platform::QtDialogs dialogs_{QStringLiteral("Branchwick"), &owner_};
  SaveQuestions questions_{dialogs_, &owner_, [] {}};
};

TEST_F(SaveQuestionsTest, BeforeClosingTheyAreSaveDontSaveAndCancel) {
  QStringList buttons;
  QString byEnter;
  WhenShown([&](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) buttons << button->text();
    buttons.sort();
    byEnter = box.defaultButton()->text();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Branchwick"));
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  EXPECT_EQ(questions_.AskSaveChanges("p.bwplan\r\n変更を保存しますか？"), SaveChanges::Cancel);
  EXPECT_EQ(buttons, (QStringList{"キャンセル", "保存", "保存しない"}));
  EXPECT_EQ(byEnter, QStringLiteral("保存"));
}

// Enter on the replace question keeps the file.
TEST_F(SaveQuestionsTest, TheReplaceQuestionDefaultsToNo) {
  WhenShown([](QMessageBox& box) {
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    QTest::keyClick(&box, Qt::Key_Return);
  });
  EXPECT_EQ(questions_.AskYesNo("「p.bwplan」は既に存在します。置き換えますか？"), platform::Answer::No);
}

class NoPlanFileTest : public MainWindowTest {
 protected:
  NoPlanFileTest() { QApplication::setQuitOnLastWindowClosed(false); }
};

TEST_F(NoPlanFileTest, APlanThatTouchedNoFileClosesWithoutAQuestion) {
  SetPlan({"/a", "/b"});
  ClickEntry(0);
  PressKey(Qt::Key_Delete);
  EXPECT_TRUE(form1->lblPlanFile->text().isEmpty());
  form1->btnCancel->click();
  EXPECT_FALSE(form1->isVisible());
  EXPECT_TRUE(driver.seen.empty());
}

// 名前を付けて保存 proposes the file's name, and after いいえ to the replace
// question comes back in the folder last used.
class SaveAsOverTheFile : public PlanDocumentTest {
 protected:
  SaveAsOverTheFile() : PlanDocumentTest({QMessageBox::No}) {}
};

TEST_F(SaveAsOverTheFile, NoBringsTheDialogBack) {
  QStringList names;
  QString folder;
  // Notes the name the dialog proposes, then chooses p.bwplan or cancels.
  auto step = [&](bool choose) {
    return [&, choose](QWidget* window) {
      auto* dialog = qobject_cast<QFileDialog*>(window);
      ASSERT_NE(dialog, nullptr);
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(box, nullptr);
      names << box->text();
      folder = dialog->directory().absolutePath();
      if (!choose) {
        dialog->reject();
        return;
      }
      AcceptFileName(*dialog, platform::ToDisplay(tree_ / "p.bwplan"));
    };
  };
  driver.Then(step(true));
  driver.Then(step(false));
  ChangePlan();
  form1->mf_SaveAs->trigger();
  EXPECT_EQ(names, (QStringList{"p.bwplan", "p.bwplan"}));
  EXPECT_EQ(folder, platform::ToDisplay(tree_.root()));
  EXPECT_EQ(driver.messages, std::vector<std::string>{"「p.bwplan」は既に存在します。置き換えますか？"});
  EXPECT_EQ(FileContent(tree_ / "p.bwplan"), "/a\n/b\n");
}

}  // namespace
