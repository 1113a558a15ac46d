// The main window's plan files, templates and undo, through the real menus
// and the real Qt dialogs.
#include <stdlib.h>

#include <QAccessible>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <fstream>
#include <sstream>

#include "EXE/plan/branchwick_messages.h"
#include "platform/qt/qt_text.h"
#include "tests/exe/windows/listed_templates.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
namespace message = branchwick_message;
// /ab only begins like /a and is not below it, so it has to stay when /a is deleted.
const Plan kTree = {"/a", "/a/x", "/a/x/y", "/ab", "/b"};

// A separator is listed as a dash, so the expected lists pin its place as well and it cannot be
// mistaken for an item with an empty text.
QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

// Opened as binary, so the bytes compared are those in the file, with no line end converted. A
// file that is missing reads as an empty string, so a save that wrote nothing fails the
// comparison.
std::string ContentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The user types the path into the dialog's name box and accepts.
void TypeFileName(QFileDialog& dialog, const std::string& path) { AcceptFileName(dialog, platform::ToDisplay(path)); }

// With a data folder of the test's own, so the templates are the test's.
class PlanMenusTest : public MainWindowTest {
 protected:
  PlanMenusTest() {
    ::setenv("XDG_DATA_HOME", (tree_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (tree_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (tree_ / "system").c_str(), 1);
  }
  ~PlanMenusTest() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }

  QStringList TemplateMenu() {
    OpenTemplateMenu(*form1);
    return Texts(*form1->mf_Templates);
  }

  TempTree tree_;
};

TEST_F(PlanMenusTest, TheNewMenusStandBesideTheDesignedOnes) {
  QStringList bar;
  for (const QAction* action : form1->menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, (QStringList{"フォルダ(&F)", "編集(&E)", "ヘルプ(&H)"}));
  EXPECT_EQ(Texts(*form1->mf), (QStringList{"新規作成(&W)", "不足分だけ作成(&C)", "開く(&O)...", "上書き保存(&S)",
                                            "名前を付けて保存(&A)...", "テンプレート(&T)"}));
  EXPECT_EQ(Texts(*form1->me), (QStringList{"元に戻す(&U)", "やり直し(&R)", "-", "コピー(&C)", "貼り付け(&V)"}));
  EXPECT_EQ(Texts(*form1->mh), QStringList{"バージョン情報(&A)"});
  EXPECT_EQ(Texts(*form1->mo), (QStringList{"挿入", "削除", "名前の変更", "-", "コピー(&C)", "貼り付け(&V)"}));
  EXPECT_EQ(form1->mf_Open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(form1->mf_Save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(form1->mf_SaveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(form1->me_Undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_EQ(form1->me_Copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
  EXPECT_EQ(form1->me_Paste->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
  EXPECT_EQ(form1->me_Redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                              QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
  EXPECT_FALSE(form1->me_Undo->isEnabled());
  EXPECT_FALSE(form1->me_Redo->isEnabled());
}

TEST_F(PlanMenusTest, UndoAndRedoBringBackThePlanAndTheSelection) {
  SetPlan(kTree);
  ClickEntry(0);
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(Entries(), (Plan{"/ab", "/b"}));
  EXPECT_TRUE(form1->me_Undo->isEnabled());
  form1->me_Undo->trigger();
  EXPECT_EQ(Entries(), kTree);
  EXPECT_EQ(state.selectedIndex, 0);
  // The current row and the highlighted row are separate in Qt, so both are checked.
  EXPECT_EQ(form1->LstFolder->currentIndex().row(), 0);
  EXPECT_TRUE(form1->LstFolder->selectionModel()->isRowSelected(0, {}));
  // The one undo used up the history: SetPlan left no step of its own, and the deletion was the
  // only one.
  EXPECT_FALSE(form1->me_Undo->isEnabled());
  EXPECT_TRUE(form1->me_Redo->isEnabled());
  // The selection came back, so the keys act on it again.
  form1->me_Redo->trigger();
  EXPECT_EQ(Entries(), (Plan{"/ab", "/b"}));
  EXPECT_FALSE(form1->me_Redo->isEnabled());
  form1->me_Undo->trigger();
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(Entries(), (Plan{"/ab", "/b"}));
}

TEST_F(PlanMenusTest, OpenAndSaveGoThroughQtsFileDialog) {
  // Only the child is written in the file; its parent /2026年度 is added when the plan is read.
  tree_.MakeFile("p.bwplan", "/2026年度/01_見積\n");
  QString title;
  QStringList filters;
  driver.Then([&](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    TypeFileName(*dialog, tree_ / "p.bwplan");
  });
  form1->mf_Open->trigger();
  EXPECT_EQ(title, QStringLiteral("開く"));
  EXPECT_EQ(filters, (QStringList{"Branchwick プラン (*.bwplan)", "テキスト (*.txt)", "すべてのファイル (*)"}));
  EXPECT_EQ(Entries(), (Plan{"/2026年度", "/2026年度/01_見積"}));
  EXPECT_EQ(form1->txtPath[0]->text(), platform::ToDisplay(tree_ / "p.bwplan"));
  EXPECT_TRUE(form1->me_Undo->isEnabled());

  driver.Then([&](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    // The name has no suffix. It is added on the way to the file, and the plan lands in q.bwplan.
    TypeFileName(*dialog, tree_ / "q");
  });
  form1->mf_SaveAs->trigger();
  EXPECT_EQ(title, QStringLiteral("名前を付けて保存"));
  EXPECT_EQ(ContentOf(tree_ / "q.bwplan"), "/2026年度\n/2026年度/01_見積\n");
}

TEST_F(PlanMenusTest, TheTemplateSubmenuListsTheTemplateFolder) {
  const QStringList commands = {"-", "テンプレートとして保存(&M)...", "テンプレートフォルダを開く",
                                "共有テンプレートフォルダの設定..."};
  EXPECT_EQ(TemplateMenu(), QStringList{"(テンプレートがありません)"} + commands);
  EXPECT_FALSE(form1->mf_Templates->actions().front()->isEnabled());
  tree_.MakeFile("data/branchwick/templates/案件 & 年度.bwplan", "/案件\n/案件/01\n");
  tree_.MakeFile("data/branchwick/templates/A.bwplan", "/a\n");
  EXPECT_EQ(TemplateMenu(), QStringList({"A", "案件 && 年度"}) + commands);
  form1->mf_Templates->actions()[1]->trigger();
  EXPECT_EQ(Entries(), (Plan{"/案件", "/案件/01"}));
  // Built afresh every time, the submenu keeps no old items.
  EXPECT_EQ(TemplateMenu(), QStringList({"A", "案件 && 年度"}) + commands);
}

TEST_F(PlanMenusTest, SaveAsTemplateAsksForTheNameInAJapaneseDialog) {
  SetPlan({"/x", "/x/y"});
  QString label;
  QString accessibleName;
  driver.Then([&](QWidget* window) {
    auto* dialog = qobject_cast<QInputDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    label = dialog->labelText();
    auto* box = dialog->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    accessibleName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
    box->insert(QStringLiteral("見積"));
    dialog->accept();
  });
  form1->mf_SaveTemplate->trigger();
  EXPECT_EQ(label, QStringLiteral("テンプレート名"));
  EXPECT_EQ(accessibleName, QStringLiteral("テンプレート名"));
  // The test made no template folder, so saving has to create it.
  EXPECT_EQ(ContentOf(tree_ / "data/branchwick/templates/見積.bwplan"), "/x\n/x/y\n");
  EXPECT_EQ(TemplateMenu().front(), QStringLiteral("見積"));
}

// Ctrl+C and Ctrl+V in the list run コピー and 貼り付け (here without an X
// clipboard, so they say that it cannot be reached); a text box keeps its own.
TEST_F(PlanMenusTest, CtrlCAndCtrlVInTheListReachTheClipboard) {
  SetPlan(kTree);
  ClickEntry(0);
  // Each message box takes the focus; the window is made active again after it.
  for (const Qt::Key key : {Qt::Key_C, Qt::Key_V}) {
    form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
    form1->LstFolder->setFocus();
    PressKey(key, Qt::ControlModifier);
  }
  // One message from each key, in the order pressed, which shows that both reached their command.
  EXPECT_EQ(driver.messages, (std::vector<std::string>{message::kCopyFailed, message::kClipboardUnreadable}));
  form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
  form1->txtPath[0]->setFocus();
  QTest::keyClick(form1->txtPath[0], Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(form1->txtPath[0], Qt::Key_V, Qt::ControlModifier);
  // Still the two from the list: the same keys in the text box ran neither command.
  EXPECT_EQ(driver.messages.size(), 2u);
  EXPECT_EQ(Entries(), kTree);
}

// A screen reader names every new menu and item (フォルダ's own name is as
// it always was).
TEST_F(PlanMenusTest, EveryNewItemHasAnAccessibleName) {
  for (QMenu* menu : {form1->mf, form1->me, form1->mf_Templates, form1->mo}) {
    // Fills the template submenu, whose items are built when it is about to show.
    emit menu->aboutToShow();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(face, nullptr);
    // Only the menu's own name is exempt for these two; their items are still checked below.
    if (menu != form1->mf && menu != form1->mo)
      EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << menu->title().toStdString();
    for (int i = 0; i < face->childCount(); ++i) {
      QAccessibleInterface* item = face->child(i);
      if (item->role() == QAccessible::Separator) continue;
      EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << menu->title().toStdString() << " " << i;
    }
  }
}

}  // namespace
