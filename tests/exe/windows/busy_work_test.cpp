#include "busy_work.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {

QString ShownText(QWidget* window) {
  const auto* label = window != nullptr ? window->findChild<QLabel*>() : nullptr;
  return label != nullptr ? label->text() : QString();
}

TEST(BusyWorkTest, ShortWorkShowsNothing) {
  QWidget owner;
  {
    BusyWork work(&owner);
    work.FoldersSoFar(1);
    work.FoldersSoFar(2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// Work still going on after the quiet time shows a modal window with the count
// and a busy cursor; both go with the work.
TEST(BusyWorkTest, LongWorkShowsTheFoldersSoFarUntilItEnds) {
  QWidget owner;
  {
    BusyWork work(&owner);
    work.FoldersSoFar(0);
    QTest::qWait(600);
    work.FoldersSoFar(1234);
    QWidget* shown = QApplication::activeModalWidget();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(ShownText(shown).contains(QStringLiteral("フォルダ数: 1234")));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_TRUE(shown->isVisible());
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
