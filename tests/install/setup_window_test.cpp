#include "Install/setup_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "Install/setup_messages.h"
#include "platform/qt/qt_look.h"
#include "shared/install/install_lists.h"
#include "shared/version.h"
#include "tests/support/install_tree.h"
#include "tests/support/modal_driver.h"
#include "tests/support/window_probe.h"

namespace {

// gtest builds a new fixture object for each test, so a typed path or a cleared box does not carry
// over to the next one.
class SetupWindowTest : public testing::Test {
 protected:
  void SetUp() override { probe_.Show(); }

  // Must stay above window_: members are built in this order, and the default path that the window
  // shows lies below user_.home.
  InstallTree user_;
  // The slash operator binds before the plus, so the folder name is appended to the finished
  // "apps/" path. Nothing here creates the folder, which is why installing to it brings up the
  // question about creating it.
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
  SetupWindow window_{std::string(VB5STKIT_DIR)};
  WindowProbe probe_{window_};
};

TEST_F(SetupWindowTest, AFreshStartShowsTheDefaultPathCheckedBoxAndFocusInTheTextBox) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("セットアップ"));
  EXPECT_EQ(probe_.Control<QLineEdit>("txtPath(0)").text(),
            QString::fromStdString(user_.home + "/.local/lib/" + version::kInstallFolderName));
  EXPECT_TRUE(probe_.Control<QCheckBox>("chkShortCut").isChecked());
  EXPECT_EQ(probe_.Control<QCheckBox>("chkShortCut").text(), QStringLiteral("ショートカット「送る」に登録"));
  EXPECT_EQ(QApplication::focusWidget(), &probe_.Control<QLineEdit>("txtPath(0)"));
}

TEST_F(SetupWindowTest, ControlsStandWhereTheirTwipsSay) {
  EXPECT_EQ(window_.size(), probe_.Twips(0, 0, 5505, 2520).size());
  // Equal minimum and maximum sizes are how Qt pins a window to one size.
  EXPECT_EQ(window_.minimumSize(), window_.maximumSize());
  // The hint combines the minimise and maximise bits, so this fails if either one is set.
  EXPECT_FALSE(window_.windowFlags() & Qt::WindowMinMaxButtonsHint);
  probe_.ExpectCovers("Label1(0)", 150, 90, 5130, 195);
  probe_.ExpectCovers("Label1(6)", 150, 360, 5175, 195);
  probe_.ExpectCovers("Label1(1)", 240, 750, 2325, 240);
  probe_.ExpectCovers("txtPath(0)", 240, 1065, 4230, 270);
  probe_.ExpectCovers("btnDlg(0)", 4635, 1065, 645, 315);
  probe_.ExpectCovers("chkShortCut", 1200, 1545, 2445, 225);
  EXPECT_EQ(probe_.Control<QCheckBox>("chkShortCut").font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
  probe_.ExpectCovers("btnOK", 3015, 2010, 1000, 350);
  probe_.ExpectCovers("btnCancel", 4275, 2010, 1000, 350);
}

TEST_F(SetupWindowTest, TheNoticeIsDarkRedBoldInTheLabelFont) {
  for (const char* name : {"Label1(0)", "Label1(6)"}) {
    const QLabel& label = probe_.Control<QLabel>(name);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(192, 0, 0)) << name;
    EXPECT_TRUE(label.font().bold()) << name;
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 9.75) << name;
    EXPECT_EQ(label.font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック")) << name;
  }
  EXPECT_EQ(probe_.Control<QLabel>("Label1(0)").text(),
            QStringLiteral("※ このセットアップを実行すると右クリックメニュー"));
  EXPECT_EQ(probe_.Control<QLabel>("Label1(6)").text(), QStringLiteral("　　「送る」に登録します。"));
  EXPECT_EQ(probe_.Control<QLabel>("Label1(1)").text(), QStringLiteral("インストールパス"));
  EXPECT_TRUE(probe_.Control<QLabel>("Label1(1)").font().bold());
  EXPECT_EQ(probe_.Control<QPushButton>("btnDlg(0)").text(), QStringLiteral("参照"));
  EXPECT_EQ(probe_.Control<QPushButton>("btnCancel").text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

TEST_F(SetupWindowTest, TabGoesThroughTheControlsInFormOrderAndEnterPressesNothing) {
  QStringList order;
  // Focus starts in the text box, so four steps visit the other controls and the fifth must wrap
  // round to the start. The focus widget is looked up again on each step because the key has to go
  // to whichever control has just received focus.
  for (int step = 0; step < 5; ++step) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"btnDlg(0)", "chkShortCut", "btnOK", "btnCancel", "txtPath(0)"}));
  for (const char* name : {"btnDlg(0)", "btnOK", "btnCancel"}) {
    // In a Qt dialog an auto-default button can be pressed by Enter even while another control has
    // focus, so both properties have to be off.
    EXPECT_FALSE(probe_.Control<QPushButton>(name).autoDefault()) << name;
    EXPECT_FALSE(probe_.Control<QPushButton>(name).isDefault()) << name;
  }
}

TEST_F(SetupWindowTest, AnEmptyPathIsReportedAndTheWindowStaysWithFocusInTheTextBox) {
  TypeInto(probe_.Control<QLineEdit>("txtPath(0)"), QString());
  // Focus is moved away first; otherwise the last check would hold even if the window never put it
  // back in the text box.
  probe_.Control<QPushButton>("btnDlg(0)").setFocus();
  ModalDriver boxes({QMessageBox::Ok});
  probe_.Control<QPushButton>("btnOK").click();
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].caption, QStringLiteral("Branchwick_Setup"));
  EXPECT_EQ(boxes.seen[0].text, QString::fromUtf8(setup_message::kEmptyPath));
  EXPECT_EQ(boxes.seen[0].buttons, 1);
  EXPECT_TRUE(window_.isVisible());
  // Asks the window itself, which remembers its focus child even when it is not the active window.
  EXPECT_EQ(window_.focusWidget(), &probe_.Control<QLineEdit>("txtPath(0)"));
}

TEST_F(SetupWindowTest, AMissingFolderAnsweredYesIsInstalledAndTheWindowCloses) {
  TypeInto(probe_.Control<QLineEdit>("txtPath(0)"), QString::fromStdString(install_));
  ModalDriver boxes({QMessageBox::Yes, QMessageBox::Ok});
  probe_.Control<QPushButton>("btnOK").click();
  // The path comes first on its own line, then the question; the closing message follows only
  // after the Yes.
  EXPECT_EQ(boxes.Texts(), (std::vector<QString>{QString::fromStdString(install_) + QStringLiteral("\n") +
                                                     QString::fromUtf8(setup_message::kAskCreate),
                                                 QString::fromUtf8(setup_message::kInstalled)}));
  // Stops the test here if a box is absent, before seen[0] is indexed.
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(boxes.seen[0].buttons, 2);
  EXPECT_FALSE(window_.isVisible());
  // Entries are appended without a separator, so they have to bring their own leading slash.
  for (const std::string& entry : install_lists::InstallFiles())
    EXPECT_EQ(ReadWhole(install_ + entry), InstallTree::Content(entry));
  // The link must lead to the installed copy, not to the folder the files came from.
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成貼り付け"), install_ + "/Create");
}

TEST_F(SetupWindowTest, AClearedShortcutBoxInstallsTheFilesOnly) {
  // The source folder already exists, so no question about creating it is expected and one answer
  // is enough.
  TypeInto(probe_.Control<QLineEdit>("txtPath(0)"), QString::fromStdString(user_.source));
  probe_.Control<QCheckBox>("chkShortCut").click();
  ModalDriver boxes({QMessageBox::Ok});
  probe_.Control<QPushButton>("btnOK").click();
  EXPECT_EQ(boxes.Texts(), std::vector<QString>{QString::fromUtf8(setup_message::kInstalled)});
  // The Send To folder is made on demand, so its absence shows that no link was even attempted.
  EXPECT_FALSE(Exists(user_.sendTo));
}

TEST_F(SetupWindowTest, CancelClosesWithoutInstalling) {
  probe_.Control<QPushButton>("btnCancel").click();
  EXPECT_FALSE(window_.isVisible());
  // This is the top level of the default path, so its absence means that not even the first folder
  // was made.
  EXPECT_FALSE(Exists(user_.home + "/.local"));
  EXPECT_FALSE(Exists(user_.sendTo));
}

TEST_F(SetupWindowTest, APathWrittenByAssistiveTechnologyIsInstalledTo) {
  // Text that arrives by this route must count just like typed text: the same two boxes appear and
  // the files land in the same place.
  WriteAsAssistiveTechnology(probe_.Control<QLineEdit>("txtPath(0)"), QString::fromStdString(install_));
  ModalDriver boxes({QMessageBox::Yes, QMessageBox::Ok});
  probe_.Control<QPushButton>("btnOK").click();
  EXPECT_EQ(boxes.Texts().size(), 2u);
  for (const std::string& entry : install_lists::InstallFiles())
    EXPECT_EQ(ReadWhole(install_ + entry), InstallTree::Content(entry));
}

TEST_F(SetupWindowTest, EnterPressesTheFocusedButtonButNothingInTheTextBox) {
  // A message box here would stay open; none is answered.
  probe_.PressEnterOn("txtPath(0)");
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  probe_.PressEnterOn("btnCancel");
  EXPECT_FALSE(window_.isVisible());
  EXPECT_FALSE(Exists(user_.home + "/.local"));
}

// The desktop's font, whatever its size, gives way to the label font.
TEST(SetupWindowFontTest, TheBoxAndButtonsUseTheLabelFontAndThePathShowsFromItsStart) {
  // The application font is shared by the whole process, so it is saved here and put back at the
  // end for the tests that follow.
  const QFont before = QApplication::font();
  QFont desktop(QStringLiteral("DejaVu Sans"));
  desktop.setPointSizeF(11);
  QApplication::setFont(desktop);
  InstallTree user;
  // No library folder is given, which is enough because this test never installs.
  SetupWindow window(std::nullopt);
  const WindowProbe probe(window);
  for (const char* name : {"txtPath(0)", "btnDlg(0)", "btnOK", "btnCancel"}) {
    EXPECT_DOUBLE_EQ(probe.Control<QWidget>(name).font().pointSizeF(), 9.75) << name;
    EXPECT_EQ(probe.Control<QWidget>(name).font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック")) << name;
  }
  // A line edit scrolls to keep its cursor in view, so position 0 makes a long path show its
  // beginning.
  EXPECT_EQ(probe.Control<QLineEdit>("txtPath(0)").cursorPosition(), 0);
  QApplication::setFont(before);
}

}  // namespace
