#include "Uninstall/uninstall_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "Uninstall/uninstall_messages.h"
#include "platform/qt/qt_look.h"
#include "shared/install/install_lists.h"
#include "shared/version.h"
#include "tests/support/install_tree.h"
#include "tests/support/modal_driver.h"
#include "tests/support/window_probe.h"

namespace {

class UninstallWindowTest : public testing::Test {
 protected:
  // The window was already constructed with the fixture, before these files existed; only showing
  // it has to wait until here.
  void SetUp() override {
    MakeFolderPath(install_);
    MakeFolderPath(user_.sendTo);
    for (const std::string& entry : install_lists::InstallFiles())
      user_.MakeFile(install_ + entry, InstallTree::Content(entry));
    for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts()) {
      ASSERT_EQ(::symlink((install_ + shortcut.programEntry).c_str(), (user_.sendTo + "/" + shortcut.linkName).c_str()),
                0);
    }
    probe_.Show();
  }

  // The order of these members matters, since each one is initialized from the one before it.
  InstallTree user_;
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
  UninstallWindow window_{install_};
  WindowProbe probe_{window_};
};

TEST_F(UninstallWindowTest, StartsWithBothBoxesCheckedInItsFormLayout) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("アンインストール"));
  // At 96 DPI a pixel is 15 twips, so 5505 by 2025 twips make a window of 367 by 135 pixels.
  EXPECT_EQ(window_.size(), probe_.Twips(0, 0, 5505, 2025).size());
  EXPECT_TRUE(probe_.Control<QCheckBox>("chkFile").isChecked());
  EXPECT_TRUE(probe_.Control<QCheckBox>("chkReg").isChecked());
  EXPECT_EQ(probe_.Control<QCheckBox>("chkFile").text(), QStringLiteral("Branchwickを削除"));
  EXPECT_EQ(probe_.Control<QCheckBox>("chkReg").text(), QStringLiteral("「送る」を削除"));
  EXPECT_EQ(probe_.Control<QLabel>("Label1(1)").text(),
            QStringLiteral("※ 右クリックメニュー「送る」に登録していない場合は"));
  EXPECT_EQ(probe_.Control<QLabel>("Label1(6)").text(),
            QStringLiteral("　　アンインストールを中止し、ファイルを削除して下さい。"));
  for (const char* name : {"Label1(1)", "Label1(6)"}) {
    // The exact red holds for the palette the tests start with; under other palettes only the
    // contrast is pinned, further below.
    EXPECT_EQ(probe_.Control<QLabel>(name).palette().color(QPalette::WindowText), QColor(192, 0, 0)) << name;
    EXPECT_TRUE(probe_.Control<QLabel>(name).font().bold()) << name;
  }
  probe_.ExpectCovers("Label1(1)", 150, 90, 5085, 195);
  probe_.ExpectCovers("Label1(6)", 150, 315, 5115, 195);
  for (const auto& [name, top] : {std::pair{"chkFile", 690}, std::pair{"chkReg", 1110}}) {
    const QCheckBox& box = probe_.Control<QCheckBox>(name);
    probe_.ExpectCovers(name, 1200, top, 2445, 225);
    // Covering the designed area is not enough if the font is wide: the box must also have room
    // for its whole text.
    EXPECT_GE(box.width(), box.sizeHint().width()) << name;
  }
  probe_.ExpectCovers("btnOK", 2925, 1515, 1000, 350);
  probe_.ExpectCovers("btnCancel", 4185, 1515, 1000, 350);
  EXPECT_EQ(probe_.Control<QPushButton>("btnCancel").text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

TEST_F(UninstallWindowTest, TabGoesThroughTheControlsInFormOrder) {
  EXPECT_EQ(QApplication::focusWidget(), &probe_.Control<QCheckBox>("chkFile"));
  QStringList order;
  // Four steps for four controls, so the last one proves that Tab comes round to the first box.
  // The focused widget is asked anew each time because the event before has moved it.
  for (int step = 0; step < 4; ++step) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"chkReg", "btnOK", "btnCancel", "chkFile"}));
  // In a Qt dialog an autoDefault button can take Enter while the focus is on another kind of
  // control, such as a check box.
  EXPECT_FALSE(probe_.Control<QPushButton>("btnOK").autoDefault());
}

TEST_F(UninstallWindowTest, OkWithOnlyTheShortcutBoxRemovesTheLinksShowsOneMessageAndCloses) {
  // Both boxes start checked, so one click leaves only the shortcuts selected.
  probe_.Control<QCheckBox>("chkFile").click();
  // Has to stand ready before the click, since a modal box holds up click() until it is answered.
  ModalDriver boxes({QMessageBox::Ok});
  probe_.Control<QPushButton>("btnOK").click();
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].caption, QStringLiteral("Branchwick_Uninstall"));
  // The box shows a plain line feed between the sentences, where the recorded message of the run
  // tests has CR LF.
  EXPECT_EQ(boxes.seen[0].text, QString::fromUtf8(uninstall_message::kUninstalled) + QStringLiteral("\n") +
                                    QString::fromUtf8(uninstall_message::kRemoveUninstallToo));
  EXPECT_FALSE(window_.isVisible());
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts())
    EXPECT_FALSE(Exists(user_.sendTo + "/" + shortcut.linkName));
  for (const std::string& entry : install_lists::InstallFiles()) EXPECT_TRUE(Exists(install_ + entry)) << entry;
}

TEST_F(UninstallWindowTest, CancelClosesWithoutDeleting) {
  probe_.Control<QPushButton>("btnCancel").click();
  EXPECT_FALSE(window_.isVisible());
  for (const std::string& entry : install_lists::InstallFiles()) EXPECT_TRUE(Exists(install_ + entry)) << entry;
  for (const install_lists::SendToShortcut& shortcut : install_lists::SendToShortcuts())
    EXPECT_TRUE(Exists(user_.sendTo + "/" + shortcut.linkName));
}

// The files still being there shows that the key reached Cancel and did not press OK.
TEST_F(UninstallWindowTest, EnterPressesTheFocusedButton) {
  probe_.PressEnterOn("btnCancel");
  EXPECT_FALSE(window_.isVisible());
  for (const std::string& entry : install_lists::InstallFiles()) EXPECT_TRUE(Exists(install_ + entry)) << entry;
}

// The notice stays readable (4.5:1) on the window colour of a light and of a dark desktop.
TEST(NoticeContrastTest, TheRedNoticeReadsOnLightAndDarkWindows) {
  // The palette belongs to the whole application, so later tests would inherit the last colour if
  // it were not put back.
  const QPalette before = QApplication::palette();
  for (const QColor& windowColour : {QColor(239, 239, 239), QColor(53, 53, 53), QColor(30, 30, 30)}) {
    QPalette palette = before;
    palette.setColor(QPalette::Window, windowColour);
    QApplication::setPalette(palette);
    InstallTree user;
    // Built after the palette is set, so this covers the colour chosen at construction. By the
    // usual WCAG formula the red (192, 0, 0) has about 5.6:1 on the light grey but only 1.9:1 on
    // (53, 53, 53), so one fixed red cannot pass for all three.
    UninstallWindow window(std::nullopt);
    const WindowProbe probe(window);
    for (const char* name : {"Label1(1)", "Label1(6)"}) {
      const QLabel& label = probe.Control<QLabel>(name);
      EXPECT_GE(platform::ContrastRatio(label.palette().color(QPalette::WindowText), windowColour), 4.5)
          << name << " on " << windowColour.name().toStdString();
    }
  }
  QApplication::setPalette(before);
}

TEST(NoticeContrastTest, TheNoticeFollowsASwitchToADarkPalette) {
  const QPalette before = QApplication::palette();
  InstallTree user;
  // Here the window exists before the palette changes, so the notice has to be recoloured in a
  // window that is already built.
  UninstallWindow window(std::nullopt);
  QPalette dark = before;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  QApplication::setPalette(dark);
  QApplication::processEvents();
  // The label belongs to the window, so the reference stays valid after the temporary probe is
  // gone.
  const QLabel& label = WindowProbe(window).Control<QLabel>("Label1(1)");
  EXPECT_GE(platform::ContrastRatio(label.palette().color(QPalette::WindowText), QColor(40, 40, 40)), 4.5);
  QApplication::setPalette(before);
}

}  // namespace
