// What the main window shows when one of a command's messages appears.
#include <sys/stat.h>
#include <unistd.h>

#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <functional>

#include "EXE/plan/branchwick_messages.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_tree.h"

namespace {

// Calls back as each message box shows, before anyone can answer it.
class BoxWatch : public QObject {
 public:
  explicit BoxWatch(std::function<void()> onBox) : onBox_(std::move(onBox)) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) onBox_();
    return false;
  }

 private:
  std::function<void()> onBox_;
};

// Permission bits bind root only while it acts as another user. The window
// lives in this process, so only the effective user changes, for a while.
class ActingUnprivileged {
 public:
  ActingUnprivileged() : dropped_(::geteuid() == 0 && ::seteuid(UnprivilegedUid()) == 0) {}
  ~ActingUnprivileged() {
    if (dropped_) EXPECT_EQ(::seteuid(0), 0);
  }
  ActingUnprivileged(const ActingUnprivileged&) = delete;
  ActingUnprivileged& operator=(const ActingUnprivileged&) = delete;

 private:
  bool dropped_;
};

TEST_F(MainWindowTest, TheDroppedFolderIsShownBeforeTheScansMessage) {
  TempTree tree;
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  tree.MakeFolders({"src/a", "src/closed/inner"});
  ASSERT_EQ(::chmod((tree / "src/closed").c_str(), 0), 0);
  std::vector<std::string> shownAtBox;
  BoxWatch watch([&] { shownAtBox.push_back(form1->txtPath[0]->text().toStdString()); });
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(tree / "src"))});
  {
    ActingUnprivileged unprivileged;
    Drop(data);
  }
  EXPECT_EQ(driver.messages,
            std::vector<std::string>{std::string(branchwick_message::kPathNotFound) + "\r\n" + tree / "src/closed/"});
  EXPECT_EQ(shownAtBox, std::vector<std::string>{tree / "src"});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/a", "/closed"}));
}

}  // namespace
