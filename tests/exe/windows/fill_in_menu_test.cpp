// 不足分だけ作成 in the フォルダ menu, beside OK: the item, its access key, and
// the run it starts through the real widgets.
#include <QAccessible>
#include <QMenu>

#include "EXE/plan/branchwick_messages.h"
#include "shared/making/filled_in.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/temp_tree.h"

namespace {

class FillInMenuTest : public MainWindowTest {
 protected:
  // A destination holding the plan's top already.
  void PlanIntoExistingTop() {
    tree.MakeFolders({"out/a"});
    form1->txtPath[1]->setText(QString::fromStdString(tree / "out"));
    SetPlan({"/a", "/a/b"});
  }

  TempTree tree;
};

TEST_F(FillInMenuTest, StandsInTheFolderMenuAfterNew) {
  const QList<QAction*> actions = form1->mf->actions();
  const qsizetype at = actions.indexOf(form1->mf_FillIn);
  ASSERT_GE(at, 1);
  EXPECT_EQ(actions[at - 1], form1->mf_New);
  EXPECT_EQ(form1->mf_FillIn->text(), QString::fromUtf8(branchwick_message::kFillInCommand));
  EXPECT_EQ(form1->mf_FillIn->text(), QStringLiteral("不足分だけ作成(&C)"));
  EXPECT_TRUE(form1->mf_FillIn->isEnabled());
  // OK keeps its own face and behaviour.
  EXPECT_EQ(form1->btnOK->text(), QStringLiteral("OK"));
}

TEST_F(FillInMenuTest, RunsTheCreationEnteringWhatExists) {
  PlanIntoExistingTop();
  form1->mf_FillIn->trigger();
  EXPECT_EQ(driver.messages, std::vector<std::string>{filled_in::SucceededMessage({1, 1})});
  EXPECT_EQ(tree.Folders("out"), (std::vector<std::string>{"/a", "/a/b"}));
}

// The key C in the open menu runs the item at once: no other item of the
// menu has it, so 名前を付けて保存's A keeps running that one at once too.
TEST_F(FillInMenuTest, TheAccessKeyCRunsItFromTheKeyboard) {
  PlanIntoExistingTop();
  QStringList keys;
  for (const QAction* action : form1->mf->actions()) {
    const QString text = action->text();
    const qsizetype amp = text.indexOf('&');
    if (amp >= 0 && amp + 1 < text.size()) keys << text.mid(amp + 1, 1);
  }
  EXPECT_EQ(keys.count(QStringLiteral("C")), 1) << keys.join(' ').toStdString();
  EXPECT_EQ(keys.count(QStringLiteral("A")), 1) << keys.join(' ').toStdString();
  form1->mf->popup(form1->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(form1->mf->isVisible());
  QTest::keyClick(form1->mf, Qt::Key_C);
  EXPECT_EQ(driver.messages, std::vector<std::string>{filled_in::SucceededMessage({1, 1})});
  EXPECT_EQ(tree.Folders("out"), (std::vector<std::string>{"/a", "/a/b"}));
}

// A screen reader hears the item by its text, its key as the menu shows it: (C).
TEST_F(FillInMenuTest, IsAMenuItemToAScreenReader) {
  form1->mf->popup(form1->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(form1->mf->isVisible());
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form1->mf);
  ASSERT_NE(menu, nullptr);
  const int index = static_cast<int>(form1->mf->actions().indexOf(form1->mf_FillIn));
  QAccessibleInterface* item = menu->child(index);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->role(), QAccessible::MenuItem);
  EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("不足分だけ作成(C)"));
  EXPECT_FALSE(item->state().disabled);
  form1->mf->close();
}

// Without a destination it stops at the same first step as OK.
TEST_F(FillInMenuTest, AnEmptyDestinationIsRefusedAsByOk) {
  form1->txtPath[1]->setText(QString());
  SetPlan({"/a"});
  form1->mf_FillIn->trigger();
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kNoDestination});
}

}  // namespace
