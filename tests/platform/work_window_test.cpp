#include "platform/qt/work_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>

#include "platform/recording/recording_dialogs.h"

namespace {

// The work window on screen, if one is.
QDialog* ShownWorkWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog != nullptr && qobject_cast<QMessageBox*>(dialog) == nullptr && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

QString ShownText(QWidget* window) {
  const auto* label = window != nullptr ? window->findChild<QLabel*>() : nullptr;
  return label != nullptr ? label->text() : QString();
}

QPushButton* StopButton(QWidget* window) { return window != nullptr ? window->findChild<QPushButton*>() : nullptr; }

// Reports folders as long work does until the work window shows, waiting on
// the real clock; gives up after some seconds.
QDialog* ReportUntilShown(platform::WorkWindow& work, std::size_t count = 1234) {
  work.FoldersSoFar(0);
  for (int i = 0; i < 500 && ShownWorkWindow() == nullptr; ++i) {
    QTest::qWait(10);
    work.FoldersSoFar(count);
  }
  return ShownWorkWindow();
}

class WorkWindowTest : public testing::Test {
 protected:
  QWidget owner;
  platform::QtDialogs dialogs{QStringLiteral("Branchwick"), &owner};
};

TEST_F(WorkWindowTest, ShortWorkShowsNothing) {
  {
    platform::WorkWindow work(QStringLiteral("Branchwick"), &owner, dialogs);
    work.FoldersSoFar(1);
    work.FoldersSoFar(2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(work.StopRequested());
  }
}

// Work still going on after the quiet time shows a modal window with the count
// and a busy cursor; both go with the work.
TEST_F(WorkWindowTest, LongWorkShowsTheFoldersSoFarUntilItEnds) {
  {
    platform::WorkWindow work(QStringLiteral("Branchwick"), &owner, dialogs);
    QWidget* shown = ReportUntilShown(work);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), shown);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Branchwick"));
    EXPECT_TRUE(ShownText(shown).contains(QStringLiteral("フォルダ数: 1234")));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(work.StopRequested());
  }
  EXPECT_EQ(ShownWorkWindow(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Create has no window of its own: its work window stands alone, under its caption.
TEST_F(WorkWindowTest, CreatesWorkWindowHasItsCaption) {
  platform::QtDialogs createDialogs(QStringLiteral("Branchwick_Create"), nullptr);
  const auto work = platform::WorkWindowOver(createDialogs, QStringLiteral("Branchwick_Create"), nullptr);
  ASSERT_NE(work, nullptr);
  QWidget* shown = ReportUntilShown(*work);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("Branchwick_Create"));
  EXPECT_EQ(StopButton(shown)->text(), QStringLiteral("中止"));
}

// Without a display the boxes go to the terminal, and there is no work window either.
TEST_F(WorkWindowTest, DialogsOffScreenGetNoWorkWindow) {
  platform::RecordingDialogs offScreen("Branchwick_Create");
  EXPECT_EQ(platform::WorkWindowOver(offScreen, QStringLiteral("Branchwick_Create"), nullptr), nullptr);
}

struct StopCase {
  const char* name;
  std::function<void(QPushButton*)> press;
  friend void PrintTo(const StopCase& pressed, std::ostream* out) { *out << pressed.name; }
};

class StopButtonTest : public WorkWindowTest, public testing::WithParamInterface<StopCase> {};

// However 中止 is pressed, the work is asked to stop and the window goes at once.
TEST_P(StopButtonTest, PressAsksTheWorkToStopAndTheWindowGoes) {
  platform::WorkWindow work(QStringLiteral("Branchwick"), &owner, dialogs);
  QWidget* shown = ReportUntilShown(work);
  ASSERT_NE(shown, nullptr);
  QPushButton* stop = StopButton(shown);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), stop);
  GetParam().press(stop);
  EXPECT_TRUE(work.StopRequested());
  EXPECT_EQ(ShownWorkWindow(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The work ends at its next folder; reports until then bring nothing back.
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(50);
    work.FoldersSoFar(2000);
  }
  EXPECT_EQ(ShownWorkWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    WorkWindow, StopButtonTest,
    testing::Values(
        StopCase{"mouse", [](QPushButton* stop) { QTest::mouseClick(stop, Qt::LeftButton); }},
        StopCase{"enter", [](QPushButton*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        StopCase{"space", [](QPushButton*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
  const char* name;
  std::function<void(platform::QtDialogs&)> ask;
  friend void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.name; }
};

class BoxOverWorkTest : public WorkWindowTest, public testing::WithParamInterface<BoxCase> {};

// A box of the work never sits under the work window with a stale count; the
// window comes back when the work goes on for long after it.
TEST_P(BoxOverWorkTest, WorkWindowStepsAsideForTheBoxAndComesBackAfter) {
  platform::WorkWindow work(QStringLiteral("Branchwick"), &owner, dialogs);
  ASSERT_NE(ReportUntilShown(work), nullptr);
  bool boxSeen = false;
  QDialog* underBox = nullptr;
  const QCursor* cursorUnderBox = nullptr;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    boxSeen = true;
    underBox = ShownWorkWindow();
    cursorUnderBox = QApplication::overrideCursor();
    box->done(QMessageBox::Yes);
  });
  GetParam().ask(dialogs);
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(underBox, nullptr);
  EXPECT_EQ(cursorUnderBox, nullptr);
  QWidget* back = ReportUntilShown(work, 5678);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(ShownText(back).contains(QStringLiteral("フォルダ数: 5678")));
}

INSTANTIATE_TEST_SUITE_P(
    WorkWindow, BoxOverWorkTest,
    testing::Values(BoxCase{"message", [](platform::QtDialogs& dialogs) { dialogs.ShowMessage("終わり"); }},
                    BoxCase{"question", [](platform::QtDialogs& dialogs) { dialogs.AskYesNo("続けますか？"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A work window that has gone leaves the dialogs it covered as they were.
TEST_F(WorkWindowTest, DialogsOutliveTheirWorkWindow) {
  { platform::WorkWindow work(QStringLiteral("Branchwick"), &owner, dialogs); }
  bool boxSeen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    boxSeen = true;
    box->done(QMessageBox::Ok);
  });
  dialogs.ShowMessage("x");
  EXPECT_TRUE(boxSeen);
}

}  // namespace
