#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/qt_file_dialogs.h"
#include "tests/support/hung_plan_share.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/temp_tree.h"

namespace {

const std::vector<platform::FileFilter> kPlanFilters = {{"Branchwick プラン", {"*.bwplan"}}};

// Types each name into the name box of the dialog that opens next and presses
// Enter, the next name once the dialog has gone into the folder named.
void TypeNextNames(std::vector<QString> names) {
  QTimer::singleShot(0, [names = std::move(names)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    box->clear();
    QTest::keyClicks(box, names.front());
    const QString folder = dialog->directory().absolutePath();
    QTest::keyClick(box, Qt::Key_Return);
    if (names.size() == 1) return;
    auto* entered = new QTimer(dialog);
    QObject::connect(entered, &QTimer::timeout, dialog,
                     [dialog, entered, folder, rest = std::vector<QString>(names.begin() + 1, names.end())] {
                       if (dialog->directory().absolutePath() == folder) return;
                       entered->deleteLater();
                       TypeNextNames(rest);
                     });
    entered->start(10);
  });
}

// A dialog still up after the names were typed waited on something: it is
// closed, with every box over it, so the test fails instead of hanging.
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

std::optional<std::string> Choose(bool save, const std::string& folder, std::vector<QString> names) {
  platform::QtFileDialogs files(nullptr);
  TypeNextNames(std::move(names));
  QTimer giveUp;
  QObject::connect(&giveUp, &QTimer::timeout, [&giveUp] {
    giveUp.setInterval(100);
    if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stuck->reject();
  });
  giveUp.start(kGiveUpAfter);
  if (save) return files.ChooseFileToSave("名前を付けて保存", folder, kPlanFilters, "bwplan");
  return files.ChooseFileToOpen("開く", folder, kPlanFilters);
}

struct TypedCase {
  const char* what;
  bool save;
  const char* start;
  std::vector<QString> names;
  const char* chosen;
};

TEST(FileDialogNames, EnterTakesTheFileNamedOrGoesIntoTheFolderNamed) {
  const std::vector<TypedCase> cases = {
      {"a file", false, "", {QStringLiteral("plan.bwplan")}, "plan.bwplan"},
      {"a file not there, for the read to report", false, "", {QStringLiteral("gone.bwplan")}, "gone.bwplan"},
      {"a folder, then a file in it",
       false,
       "",
       {QStringLiteral("sub"), QStringLiteral("inner.bwplan")},
       "sub/inner.bwplan"},
      {"a file above", false, "sub", {QStringLiteral("../plan.bwplan")}, "plan.bwplan"},
      {"a name without suffix", true, "", {QStringLiteral("new")}, "new.bwplan"},
      {"a name with its suffix", true, "", {QStringLiteral("plan.bwplan")}, "plan.bwplan"},
      {"a folder, then a name in it", true, "", {QStringLiteral("sub"), QStringLiteral("new")}, "sub/new.bwplan"},
      {"a name in a folder typed with it", true, "", {QStringLiteral("sub/new")}, "sub/new.bwplan"},
  };
  for (const TypedCase& typed : cases) {
    SCOPED_TRACE(typed.what);
    TempTree tree;
    tree.MakeFile("plan.bwplan", "/a\n");
    tree.MakeFile("sub/inner.bwplan", "/b\n");
    EXPECT_EQ(Choose(typed.save, tree / typed.start, typed.names), tree / typed.chosen);
  }
}

// The dialog shows the share's parent; the name typed lies on the share,
// which does not answer for it: the window keeps answering, and Enter takes
// the name as typed, for the read or save beside the window thread.
TEST(FileDialogNames, ANameOnAShareThatDoesNotAnswerIsTakenAsTyped) {
  struct ShareCase {
    bool save;
    QString typed;
  };
  for (const ShareCase& typed :
       {ShareCase{false, QStringLiteral("mount/hung.bwplan")}, ShareCase{true, QStringLiteral("mount/hung")}}) {
    SCOPED_TRACE(typed.typed.toStdString());
    TempTree tree;
    HungPlanShare hung(tree);
    ASSERT_TRUE(hung.share().mounted()) << hung.share().reason();
    ShareWatchdog watchdog(hung.share(), std::chrono::seconds(10));
    int beats = 0;
    QTimer heart;
    QObject::connect(&heart, &QTimer::timeout, [&beats] { ++beats; });
    int beatsAtEnter = -1;
    QTimer::singleShot(0, [&beats, &beatsAtEnter] {
      // After the typing and Enter of the step queued before it.
      QTimer::singleShot(0, [&beats, &beatsAtEnter] { beatsAtEnter = beats; });
    });
    heart.start(5);
    EXPECT_EQ(Choose(typed.save, tree.root(), {typed.typed}), hung.path());
    EXPECT_FALSE(watchdog.Answered());
    EXPECT_GT(beats, beatsAtEnter);
  }
}

}  // namespace

namespace {

// The dialog opens on the share, where Qt's thread that reads the folder
// waits for the entry that does not answer; closed meanwhile, it returns at
// once, while the share still holds the request back.
TEST(FileDialogNames, ADialogClosedOverAFolderThatDoesNotAnswerReturnsAtOnce) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    TempTree tree;
    HungPlanShare hung(tree);
    ASSERT_TRUE(hung.share().mounted()) << hung.share().reason();
    ShareWatchdog watchdog(hung.share(), std::chrono::seconds(10));
    bool waitingAtClose = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      const bool waiting = hung.share().Waiting();
      if (dialog == nullptr || !waiting) return;
      waitingAtClose = true;
      closer.stop();
      dialog->reject();
    });
    closer.start(10);
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [] {
      if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stuck->reject();
    });
    giveUp.start(kGiveUpAfter);
    platform::QtFileDialogs files(nullptr);
    const std::optional<std::string> chosen =
        save ? files.ChooseFileToSave("名前を付けて保存", tree / "mount", kPlanFilters, "bwplan")
             : files.ChooseFileToOpen("開く", tree / "mount", kPlanFilters);
    const bool stillWaiting = hung.share().Waiting();
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_TRUE(waitingAtClose);
    EXPECT_TRUE(stillWaiting);
    EXPECT_FALSE(watchdog.Answered());
  }
}

}  // namespace

namespace {

// A dialog over folders that were read is not kept once closed: it goes as
// soon as the window thread is back in its loop.
TEST(FileDialogNames, ADialogClosedOverFoldersThatWereReadGoes) {
  TempTree tree;
  tree.MakeFile("plan.bwplan", "/a\n");
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* model = dialog == nullptr ? nullptr : dialog->findChild<QFileSystemModel*>();
    if (model == nullptr || model->rowCount(model->index(model->rootPath())) == 0) return;
    closer.stop();
    dialog->reject();
  });
  closer.start(10);
  platform::QtFileDialogs files(nullptr);
  EXPECT_EQ(files.ChooseFileToOpen("開く", tree.root(), kPlanFilters), std::nullopt);
  const auto kept = [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("openPlanDialog")) return true;
    }
    return false;
  };
  // The last answers of Qt's reading thread may still be on their way.
  for (int turn = 0; turn < 500 && kept(); ++turn) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_FALSE(kept());
}

}  // namespace
