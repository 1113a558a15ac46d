/*
 * Drives the main window's two browse buttons through a real QFileDialog and checks what a pick or
 * a cancel leaves in the list and the path boxes. Each test queues its steps on the driver before
 * it clicks, and each dialog a click opens takes the next step, so the order of the Then calls
 * must match the order of the clicks. Index 0 of btnDlg and txtPath is the source and index 1 the
 * destination. Picking a source scans it into the plan; picking a destination leaves the plan
 * alone.
 */
#include <QAbstractFileIconProvider>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "EXE/plan/branchwick_messages.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;

// The folder picker: notes where it opened and its title, then picks
// `folder`, or cancels when it is empty.
ModalDriver::Step Pick(const std::string& folder, QString* openedAt = nullptr, QString* title = nullptr) {
  // The step runs after Pick has returned, so it holds its own copy of `folder`. The two pointers
  // are copied as pointers: the strings they name must live until the click.
  return [=](QWidget* modal) {
    auto* picker = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(picker, nullptr);
    if (openedAt) *openedAt = picker->directory().absolutePath();
    if (title) *title = picker->windowTitle();
    if (folder.empty()) {
      picker->reject();
      return;
    }
    picker->setDirectory(QString::fromStdString(folder));
    // accept is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(picker, "accept");
  };
}

struct SourceCase {
  std::string name;
  // With the root, picking src plans /src, /src/a and /src/a/x; without it, /a and /a/x.
  bool withRoot;
  Plan plan;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class PickedSourceWindowTest : public MainWindowTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(PickedSourceWindowTest, IsScannedAtOnce) {
  const SourceCase& c = GetParam();
  TempTree tree;
  tree.MakeFolders({"src/a/x"});
  form1->chkDir[1]->setChecked(c.withRoot);
  QString title;
  driver.Then(Pick(tree / "src", nullptr, &title));
  form1->btnDlg[0]->click();
  EXPECT_EQ(title, QString::fromUtf8(branchwick_message::kPickSource));
  EXPECT_EQ(Entries(), c.plan);
  EXPECT_EQ(form1->txtPath[0]->text().toStdString(), tree / "src");
}

INSTANTIATE_TEST_SUITE_P(Cases, PickedSourceWindowTest,
                         testing::Values(SourceCase{"contents", false, {"/a", "/a/x"}},
                                         SourceCase{"with_root", true, {"/src", "/src/a", "/src/a/x"}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, CancelledPickerChangesNothing) {
  SetPlan({"/old"});
  const QString source = form1->txtPath[0]->text();
  const QString destination = form1->txtPath[1]->text();
  driver.Then(Pick(""));
  driver.Then(Pick(""));
  form1->btnDlg[0]->click();
  form1->btnDlg[1]->click();
  EXPECT_EQ(Entries(), Plan{"/old"});
  EXPECT_EQ(form1->txtPath[0]->text(), source);
  EXPECT_EQ(form1->txtPath[1]->text(), destination);
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
}

TEST_F(MainWindowTest, EachPickerOpensAtItsRememberedFolder) {
  TempTree tree;
  tree.MakeFolders({"work/a", "out"});
  QString sourceAgain;
  QString destinationFirst;
  QString destinationAgain;
  QString title;
  driver.Then(Pick(tree / "work"));
  driver.Then(Pick("", &sourceAgain));
  driver.Then(Pick(tree / "out", &destinationFirst, &title));
  driver.Then(Pick("", &destinationAgain));
  form1->btnDlg[0]->click();
  form1->btnDlg[0]->click();
  form1->btnDlg[1]->click();
  EXPECT_EQ(form1->focusWidget(), form1->txtPath[1]);
  form1->btnDlg[1]->click();
  EXPECT_EQ(sourceAgain.toStdString(), tree / "work");
  // The source picked before it does not count here: the two folders are remembered apart, and the
  // destination starts at home.
  EXPECT_EQ(destinationFirst, QDir::homePath());
  EXPECT_EQ(destinationAgain.toStdString(), tree / "out");
  EXPECT_EQ(title, QString::fromUtf8(branchwick_message::kPickDestination));
  EXPECT_EQ(form1->txtPath[1]->text().toStdString(), tree / "out");
  EXPECT_EQ(Entries(), Plan{"/a"});
}

// The picker's type column: Qt's own Japanese catalogue lacks these words.
TEST(PickerTranslationTest, FoldersAreNamedInJapanese) {
  TempTree tree;
  tree.MakeFolders({"dir"});
  const QAbstractFileIconProvider kinds;
  EXPECT_EQ(kinds.type(QFileInfo(QString::fromStdString(tree / "dir"))), QStringLiteral("フォルダー"));
}

}  // namespace
