#include "platform/qt/work_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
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

// The labels of the work window: the count first, then the folder line.
QList<QLabel*> Labels(QWidget* window) { return window->findChildren<QLabel*>(); }

QProgressBar* Bar(QWidget* window) { return window->findChild<QProgressBar*>(); }

// What a screen reader is told of a control.
QString Heard(QWidget* control, QAccessible::Text kind = QAccessible::Name) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  return accessible != nullptr ? accessible->text(kind) : QString();
}

using std::chrono::milliseconds;

// The work window's clock, moved by the test alone.
class TestClock {
 public:
  platform::WorkWindow::Clock Reading() {
    return [this] { return now_; };
  }
  void Advance(milliseconds by) { now_ += by; }
  milliseconds Now() const { return now_; }

 private:
  milliseconds now_{1'000'000};
};

class WorkWindowTest : public testing::Test {
 protected:
  // Reports folders as long work does, a tenth of a second apart, until the
  // work window shows; gives up after some seconds of the test's clock.
  QDialog* ReportUntilShown(platform::WorkWindow& work, std::size_t count = 1234) {
    work.FoldersSoFar(0);
    for (int i = 0; i < 50 && ShownWorkWindow() == nullptr; ++i) {
      clock.Advance(milliseconds(100));
      work.FoldersSoFar(count);
    }
    return ShownWorkWindow();
  }

  TestClock clock;
  QWidget owner;
  platform::QtDialogs dialogs{QStringLiteral("Branchwick"), &owner};
};

TEST_F(WorkWindowTest, ShortWorkShowsNothing) {
  {
    platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                              clock.Reading());
    work.FoldersSoFar(1);
    clock.Advance(milliseconds(400));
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
    platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                              clock.Reading());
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
  const auto work = platform::WorkWindowOver(createDialogs, QStringLiteral("Branchwick_Create"),
                                             platform::WorkKind::Paste, nullptr, clock.Reading());
  ASSERT_NE(work, nullptr);
  QWidget* shown = ReportUntilShown(*work);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("Branchwick_Create"));
  EXPECT_EQ(StopButton(shown)->text(), QStringLiteral("中止"));
}

// Without a display the boxes go to the terminal, and there is no work window either.
TEST_F(WorkWindowTest, DialogsOffScreenGetNoWorkWindow) {
  platform::RecordingDialogs offScreen("Branchwick_Create");
  EXPECT_EQ(platform::WorkWindowOver(offScreen, QStringLiteral("Branchwick_Create"), platform::WorkKind::Paste,
                                     nullptr),
            nullptr);
}

struct StopCase {
  const char* name;
  std::function<void(QPushButton*)> press;
  friend void PrintTo(const StopCase& pressed, std::ostream* out) { *out << pressed.name; }
};

class StopButtonTest : public WorkWindowTest, public testing::WithParamInterface<StopCase> {};

// However 中止 is pressed, the work is asked to stop and the window goes at once.
TEST_P(StopButtonTest, PressAsksTheWorkToStopAndTheWindowGoes) {
  platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                            clock.Reading());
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
    clock.Advance(milliseconds(50));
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
  platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                            clock.Reading());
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
  {
    platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                              clock.Reading());
  }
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

TEST_F(WorkWindowTest, ACreationWithATotalShowsTheCountOfTheTotalAndABar) {
  platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                            clock.Reading());
  work.SetTotal(1000);
  QWidget* shown = ReportUntilShown(work, 250);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(ShownText(shown).contains(QStringLiteral("フォルダ数: 250 / 1000"))) << ShownText(shown).toStdString();
  QProgressBar* bar = Bar(shown);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 25);
  EXPECT_EQ(Heard(bar), QStringLiteral("進み具合"));
  EXPECT_FALSE(Labels(shown).at(1)->isVisible());
}

// A count beyond its total, or work without one, shows the count alone.
TEST_F(WorkWindowTest, WithoutATotalThereIsNoBar) {
  for (const std::size_t total : {std::size_t{0}, std::size_t{100}}) {
    platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                              clock.Reading());
    work.SetTotal(total);
    QWidget* shown = ReportUntilShown(work, 250);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(ShownText(shown).endsWith(QStringLiteral("フォルダ数: 250"))) << ShownText(shown).toStdString();
    EXPECT_FALSE(Bar(shown)->isVisible());
  }
}

struct KindCase {
  const char* name;
  platform::WorkKind kind;
  const char* heard;
  bool bar;
  bool fileLine;
  friend void PrintTo(const KindCase& work, std::ostream* out) { *out << work.name; }
};

class WorkKindTest : public WorkWindowTest, public testing::WithParamInterface<KindCase> {};

// Whatever the work reports, a screen reader hears what the window is at,
// under the program's caption, and the window shows that work's lines alone.
TEST_P(WorkKindTest, TheWindowIsNamedForItsWorkAndShowsItsLinesAlone) {
  platform::WorkWindow work(QStringLiteral("Branchwick"), GetParam().kind, &owner, dialogs, clock.Reading());
  work.SetTotal(1000);
  work.Listing("/home/u/2007年度/部署091/");
  QWidget* shown = ReportUntilShown(work, 250);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("Branchwick"));
  EXPECT_EQ(Heard(shown), QString::fromUtf8(GetParam().heard));
  EXPECT_TRUE(Labels(shown).at(0)->isVisible());
  EXPECT_TRUE(ShownText(shown).contains(QStringLiteral("フォルダ数: 250"))) << ShownText(shown).toStdString();
  EXPECT_EQ(Bar(shown)->isVisible(), GetParam().bar);
  EXPECT_EQ(Labels(shown).at(1)->isVisible(), GetParam().fileLine);
}

INSTANTIATE_TEST_SUITE_P(
    WorkWindow, WorkKindTest,
    testing::Values(KindCase{"creation", platform::WorkKind::Creation, "フォルダを作成中", true, false},
                    KindCase{"scan", platform::WorkKind::Scan, "フォルダを読み込み中", false, true},
                    KindCase{"paste", platform::WorkKind::Paste, "貼り付け中", false, false},
                    KindCase{"save", platform::WorkKind::Save, "保存中", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkWindowTest, AScanShowsTheFolderBeingListed) {
  const std::string shortFolder = "/home/u/2007年度/部署091/";
  const std::string longFolder =
      "/home/u/" + std::string(40, 'n') + "/2007年度/部署091/案件0097/" + std::string(40, 'x');
  for (const std::string& folder : {shortFolder, longFolder}) {
    platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Scan, &owner, dialogs, clock.Reading());
    work.Listing(folder);
    QWidget* shown = ReportUntilShown(work, 64);
    ASSERT_NE(shown, nullptr);
    QLabel* line = Labels(shown).at(1);
    EXPECT_TRUE(line->isVisible());
    EXPECT_FALSE(Bar(shown)->isVisible());
    const QString full = QString::fromStdString(folder);
    // A long path keeps its start and its end on screen; a screen reader gets it whole.
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("/home/u/")));
    EXPECT_EQ(line->text() == full, folder == shortFolder) << line->text().toStdString();
    EXPECT_EQ(Heard(line), QStringLiteral("読み込み中のフォルダ"));
    EXPECT_EQ(Heard(line, QAccessible::Description), full);
  }
}

// In the font the run was given: every text of the window has its room, at
// the largest counts too, and no control covers another.
TEST_F(WorkWindowTest, EveryTextHasItsRoom) {
  platform::WorkWindow work(QStringLiteral("Branchwick"), platform::WorkKind::Creation, &owner, dialogs,
                            clock.Reading());
  work.SetTotal(9'999'999);
  QWidget* shown = ReportUntilShown(work, 9'999'999);
  ASSERT_NE(shown, nullptr);
  QLabel* count = Labels(shown).at(0);
  EXPECT_LE(count->sizeHint().width(), count->width());
  EXPECT_LE(count->sizeHint().height(), count->height());
  QPushButton* stop = StopButton(shown);
  EXPECT_LE(stop->fontMetrics().horizontalAdvance(stop->text()), stop->width());
  const QRect room = shown->rect();
  for (QWidget* control : std::initializer_list<QWidget*>{count, Bar(shown), stop}) {
    EXPECT_TRUE(room.contains(control->geometry())) << control->metaObject()->className();
  }
  EXPECT_FALSE(count->geometry().intersects(Bar(shown)->geometry()));
  EXPECT_FALSE(Bar(shown)->geometry().intersects(stop->geometry()));
}

// The screen shows each count as it comes; a screen reader, asking the
// label's accessible text, finds it changed at most about twice a second,
// and at last the count the screen shows.
TEST_F(WorkWindowTest, AScreenReaderHearsTheCountAtMostTwiceASecond) {
  platform::WorkWindow work(QStringLiteral("Branchwick_Create"), platform::WorkKind::Creation, &owner, dialogs,
                            clock.Reading());
  work.SetTotal(100'000'000);
  QWidget* shown = ReportUntilShown(work, 64);
  ASSERT_NE(shown, nullptr);
  QLabel* count = Labels(shown).at(0);
  QString onScreen = count->text();
  QString heard = Heard(count);
  int screenChanges = 0;
  int heardChanges = 0;
  const milliseconds start = clock.Now();
  std::size_t folders = 64;
  for (; clock.Now() - start < milliseconds(2500); folders += 64) {
    work.FoldersSoFar(folders);
    if (count->text() != onScreen) {
      onScreen = count->text();
      ++screenChanges;
      EXPECT_TRUE(onScreen.contains(QStringLiteral(": %1 /").arg(folders))) << onScreen.toStdString();
    }
    if (Heard(count) != heard) {
      heard = Heard(count);
      ++heardChanges;
    }
    clock.Advance(milliseconds(5));
  }
  const milliseconds elapsed = clock.Now() - start;
  EXPECT_LE(heardChanges, elapsed / milliseconds(500) + 1);
  EXPECT_GT(screenChanges, heardChanges);
  EXPECT_GT(heardChanges, 0);
  clock.Advance(milliseconds(600));
  work.FoldersSoFar(folders);
  EXPECT_EQ(Heard(count), count->text());
}

}  // namespace
