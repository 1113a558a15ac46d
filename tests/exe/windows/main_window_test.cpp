#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>

#include "EXE/plan/branchwick_messages.h"
#include "EXE/windows/rename_dialog.h"
#include "EXE/windows/version_dialog.h"
#include "platform/qt/qt_text.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/temp_tree.h"
#include "tests/support/window_probe.h"

namespace {

using Plan = std::vector<std::string>;
// /ab starts with the letters of /a but is not below it, so a test that removes /a also shows that
// the match goes by whole names.
const Plan kTree = {"/a", "/a/x", "/a/x/y", "/ab", "/b"};

// What a tooltip shows once Qt has read it.
std::string ShownToolTip(const QString& tip) {
  // Reading the tip as HTML and taking the plain text back undoes its escaping. An unescaped name
  // with tags in it would lose them here, and the comparison would fail.
  QTextDocument document;
  document.setHtml(tip);
  return platform::FromDisplay(document.toPlainText());
}

// Types a new name and clicks OK, then notes whether the dialog refused it. The pointers must stay
// valid until the key that opens the dialog has been handled.
ModalDriver::Step Rename(const QString& typed, bool* stayedOpen = nullptr, QString* boxAfter = nullptr) {
  return [=](QWidget* modal) {
    auto* dialog = dynamic_cast<RenameDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->txtName->selectAll();
    QTest::keyClicks(dialog->txtName, typed);
    // keyClicks sends nothing for an empty string, so the old name would still stand in the box.
    if (typed.isEmpty()) dialog->txtName->clear();
    dialog->btnOK->click();
    // Read before Cancel below, which would hide the difference between a refused name and an
    // accepted one.
    if (stayedOpen) *stayedOpen = dialog->isVisible();
    if (boxAfter) *boxAfter = dialog->txtName->text();
    if (dialog->isVisible()) dialog->btnCancel->click();
  };
}

struct RenameCase {
  std::string name;
  Plan plan;
  int row;
  QString typed;
  bool stays;
  Plan planAfter;
  std::vector<std::string> messages;
  QString boxAfter;
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class RenameWindowTest : public MainWindowTest, public testing::WithParamInterface<RenameCase> {};

TEST_P(RenameWindowTest, F2RenamesThroughTheDialog) {
  const RenameCase& c = GetParam();
  SetPlan(c.plan);
  ClickEntry(c.row);
  bool stayed = false;
  QString box;
  driver.Then(Rename(c.typed, &stayed, &box));
  PressKey(Qt::Key_F2);
  EXPECT_EQ(stayed, c.stays);
  if (c.stays) {
    EXPECT_EQ(box, c.boxAfter);
  }
  EXPECT_EQ(Entries(), c.planAfter);
  EXPECT_EQ(driver.messages, c.messages);
  EXPECT_TRUE(driver.allPlainText);
}

// /abc has a child, so the top_level case shows that it follows its parent: /abc/d becomes /xyz/d.
const Plan kAbc = {"/abc", "/abc/d", "/b"};

// A name of spaces, an empty one and the old one each close the dialog without a message. The two
// refusals differ in the box: ABC counts as taken, because the comparison ignores case and
// includes the entry itself, and the box goes back to abc; a/b has a forbidden character and stays
// as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameWindowTest,
    testing::Values(
        RenameCase{"same_name", kAbc, 0, "abc", false, kAbc, {}, ""},
        RenameCase{"case_only",
                   kAbc,
                   0,
                   "ABC",
                   true,
                   kAbc,
                   {"/ABC\r\n" + std::string(branchwick_message::kAlreadyPlanned)},
                   "abc"},
        RenameCase{"blank", kAbc, 0, "  ", false, kAbc, {}, ""}, RenameCase{"empty", kAbc, 0, "", false, kAbc, {}, ""},
        RenameCase{
            "slash", kAbc, 0, "a/b", true, kAbc, {"名前に次の文字は使えません。\r\n\\ / : . ; * ? \" < > |"}, "a/b"},
        RenameCase{"top_level", kAbc, 0, "xyz", false, {"/xyz", "/xyz/d", "/b"}, {}, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, EnterInTheRenameBoxIsOk) {
  SetPlan({"/a", "/b"});
  ClickEntry(0);
  driver.Then([](QWidget* modal) {
    auto* dialog = dynamic_cast<RenameDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtName->text(), QStringLiteral("a"));
    dialog->txtName->selectAll();
    QTest::keyClicks(dialog->txtName, QStringLiteral("c"));
    QTest::keyClick(dialog->txtName, Qt::Key_Return);
  });
  PressKey(Qt::Key_F2);
  EXPECT_EQ(Entries(), (Plan{"/c", "/b"}));
}

TEST_F(MainWindowTest, TheRenameCloseBoxRenamesNothing) {
  SetPlan({"/a", "/b"});
  ClickEntry(0);
  // The first rename leaves an accepted name, c, behind. The second dialog is closed with d typed,
  // so an OK left over from the first would show up as a changed entry.
  driver.Then(Rename(QStringLiteral("c")));
  PressKey(Qt::Key_F2);
  ASSERT_EQ(Entries(), (Plan{"/c", "/b"}));
  driver.Then([](QWidget* modal) {
    auto* dialog = dynamic_cast<RenameDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->txtName->selectAll();
    QTest::keyClicks(dialog->txtName, QStringLiteral("d"));
    dialog->close();
  });
  PressKey(Qt::Key_F2);
  EXPECT_EQ(Entries(), (Plan{"/c", "/b"}));
}

struct KeyCase {
  std::string name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DeleteKeyTest : public MainWindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DeleteKeyTest, RemovesTheSubtreeWithoutAQuestion) {
  SetPlan(kTree);
  ClickEntry(0);
  PressKey(GetParam().key, GetParam().modifiers);
  EXPECT_EQ(Entries(), (Plan{"/ab", "/b"}));
  // -1 stands for no selection; the entry that moves up to row 0 is not selected in its place.
  EXPECT_EQ(state.selectedIndex, -1);
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
  // Nothing is selected now: the keys do nothing.
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(Entries(), (Plan{"/ab", "/b"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteKeyTest,
                         testing::Values(KeyCase{"delete", Qt::Key_Delete, Qt::NoModifier},
                                         KeyCase{"shift_delete", Qt::Key_Delete, Qt::ShiftModifier}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, KeysAndPopupDoNothingWithoutASelectedEntry) {
  SetPlan(kTree);
  // No step is scripted: any dialog or popup would be unexpected.
  for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2}) PressKey(key);
  RightClick(1);
  RightClick();
  EXPECT_EQ(Entries(), kTree);
  // After New the old index names nothing highlighted.
  ClickEntry(2);
  driver.Then(SerialOk());
  // New swaps the five entries for the one the scripted dialog makes, /1test, and does not select
  // it. The right click on row 0 that follows must therefore find nothing to act on.
  form1->mf_New->trigger();
  for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2}) PressKey(key);
  RightClick(0);
  EXPECT_EQ(Entries(), Plan{"/1test"});
}

// New over a plan too large to undo asks after Form2's OK; No keeps the plan.
TEST_F(MainWindowTest, NewOverAPlanTooLargeToUndoAsksFirst) {
  SetPlan(kTree);
  state.undoBudgetBytes = 1;
  driver.Then(SerialOk());
  form1->mf_New->trigger();
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kAskReplaceWithoutUndo});
  EXPECT_EQ(Entries(), kTree);
  state.undoBudgetBytes = kUndoBudgetBytes;
  driver.Then(SerialOk());
  form1->mf_New->trigger();
  EXPECT_EQ(driver.messages.size(), 1u);
  EXPECT_EQ(Entries(), Plan{"/1test"});
}

// The popup opens at a right click anywhere on the list and acts on the
// selected entry, not on the one under the mouse.
TEST_F(MainWindowTest, PopupDeleteActsOnTheSelectedEntry) {
  SetPlan(kTree);
  ClickEntry(0);
  QStringList items;
  driver.Then([&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) items << action->text();
    menu->close();
    form1->mo_Del->trigger();
  });
  // Row 4 is /b while row 0, /a, is selected. /b is still there afterwards, and /a is gone with
  // its two descendants.
  RightClick(4);
  // The designed items as they were, then the clipboard's after a separator.
  EXPECT_EQ(items, (QStringList{"挿入", "削除", "名前の変更", "", "コピー(&C)", "貼り付け(&V)"}));
  EXPECT_EQ(Entries(), (Plan{"/ab", "/b"}));
}

struct InsertCase {
  std::string name;
  Plan plan;
  int row;
  SerialFields fields;
  Plan planAfter;
  std::vector<std::string> messages;
  bool refusedAtOk = false;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertKeyTest : public MainWindowTest, public testing::WithParamInterface<InsertCase> {};

TEST_P(InsertKeyTest, AddsTheNamesUnderTheSelectedEntry) {
  const InsertCase& c = GetParam();
  SetPlan(c.plan);
  ClickEntry(c.row);
  driver.Then(SerialOk(c.fields));
  // A refused OK leaves the dialog open; Cancel ends it then.
  if (c.refusedAtOk) driver.Then(SerialCancel());
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(Entries(), c.planAfter);
  EXPECT_EQ(driver.messages, c.messages);
}

const SerialFields kThreeAfter = {"test", "3", 1, true, true};

// A single name that is taken is refused at OK, and Test counts as test. In a numbered run the
// dialog closes: in numbered_taken, test01 and test02 are each reported and left out, and test03
// is still added. compared_with_next_only has /a/b right after /a, so the /a/test02 further down
// is not noticed, and the list ends up with two of them and no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertKeyTest,
    testing::Values(InsertCase{"plain", {"/a", "/b"}, 0, {"n", "01", 0, false, false}, {"/a", "/a/n", "/b"}, {}},
                    InsertCase{"unnumbered_taken",
                               {"/a", "/a/Test"},
                               0,
                               {"test", "01", 0, false, false},
                               {"/a", "/a/Test"},
                               {"/a/test\r\n" + std::string(branchwick_message::kAlreadyPlanned)},
                               true},
                    InsertCase{"numbered_taken",
                               {"/a", "/a/test01", "/a/test02"},
                               0,
                               kThreeAfter,
                               {"/a", "/a/test01", "/a/test02", "/a/test03"},
                               {"/a/test01\r\n" + std::string(branchwick_message::kSameName),
                                "/a/test02\r\n" + std::string(branchwick_message::kSameName)}},
                    InsertCase{"compared_with_next_only",
                               {"/a", "/a/b", "/a/test02"},
                               0,
                               kThreeAfter,
                               {"/a", "/a/b", "/a/test01", "/a/test02", "/a/test02", "/a/test03"},
                               {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, DropLoadsTheFirstOfThreeFolders) {
  TempTree tree;
  tree.MakeFolders({"one/a", "two/b", "three/c"});
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(tree / "one")),
                QUrl::fromLocalFile(QString::fromStdString(tree / "two")),
                QUrl::fromLocalFile(QString::fromStdString(tree / "three"))});
  // Only one is read: the plan gets /a from folder one, and folders two and three are passed over
  // without a message.
  Drop(data);
  EXPECT_EQ(Entries(), Plan{"/a"});
  EXPECT_EQ(form1->txtPath[0]->text().toStdString(), tree / "one");
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
}

TEST_F(MainWindowTest, DroppedTextIsTheWrongFormat) {
  SetPlan({"/old"});
  for (const bool remoteUrl : {false, true}) {
    // Built anew in each round, so that the text of the first is not still there beside the URL of
    // the second.
    QMimeData data;
    if (remoteUrl) {
      data.setUrls({QUrl(QStringLiteral("https://example.org/a"))});
    } else {
      // Even text that looks like a path is refused: a drop has to bring local file URLs.
      data.setText(QStringLiteral("/tmp"));
    }
    Drop(data);
  }
  EXPECT_EQ(driver.messages, (std::vector<std::string>(2, branchwick_message::kBadData)));
  EXPECT_EQ(Entries(), Plan{"/old"});
}

TEST_F(MainWindowTest, TooltipIsTheSelectedEntryAsTyped) {
  SetPlan({"/<b>x</b>", "/a", "/b"});
  const auto moveTo = [&](int row) {
    // The move is sent by hand to the viewport, which is where an item view gets its mouse events,
    // so the test does not depend on the real pointer.
    const QPointF at = form1->LstFolder->visualRect(form1->LstFolder->model()->index(row, 0)).center();
    QMouseEvent move(QEvent::MouseMove, at, form1->LstFolder->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form1->LstFolder->viewport(), &move);
    return form1->LstFolder->toolTip();
  };
  EXPECT_EQ(moveTo(2), QString());
  ClickEntry(0);
  // The mouse is over row 2, /b, but the tip names the selected row 0.
  EXPECT_EQ(ShownToolTip(moveTo(2)), "/<b>x</b>");
  EXPECT_EQ(Shown(0), QStringLiteral("/<b>x</b>"));
  ClickEntry(1);
  EXPECT_EQ(ShownToolTip(moveTo(0)), "/a");
}

TEST_F(MainWindowTest, CommandLineLoadsBeforeTheWindowShows) {
  TempTree tree;
  tree.MakeFolders({"src/a", "<b>x</b>"});
  const std::string quoted = "\"" + (tree / "src") + "\"";
  const char* argv[] = {"Branchwick", quoted.c_str()};
  form1->Load(2, argv);
  EXPECT_EQ(Entries(), Plan{"/a"});
  EXPECT_EQ(form1->txtPath[0]->text().toStdString(), tree / "src");

  // A file of that name is not a folder; its message shows the name as typed.
  tree.MakeFile("<b>x</b>/f");
  const std::string file = tree / "<b>x</b>/f";
  const char* fileArgv[] = {"Branchwick", file.c_str()};
  form1->Load(2, fileArgv);
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kDropAFolder});
}

// Folders that read as markup (<b>x< holding b>) show as typed in the list
// and in a message that names them.
TEST_F(MainWindowTest, MarkupFolderNameShowsAsTyped) {
  TempTree tree;
  tree.MakeFolders({"src/<b>x</b>"});
  const std::string source = tree / "src";
  const char* argv[] = {"Branchwick", source.c_str()};
  form1->Load(2, argv);
  ASSERT_EQ(Entries(), (Plan{"/<b>x<", "/<b>x</b>"}));
  EXPECT_EQ(Shown(1), QStringLiteral("/<b>x</b>"));
  const SerialFields child = {"y", "01", 0, false, false};
  // The same child is asked for twice: the first opening adds y below the entry, the second finds
  // it planned and is refused.
  for (int opening = 0; opening < 2; ++opening) {
    ClickEntry(1);
    driver.Then(SerialOk(child));
    // The second OK is refused, and Cancel ends the dialog.
    if (opening == 1) driver.Then(SerialCancel());
    PressKey(Qt::Key_Insert);
  }
  EXPECT_EQ(Entries(), (Plan{"/<b>x<", "/<b>x</b>", "/<b>x</b>/y"}));
  EXPECT_EQ(driver.messages,
            std::vector<std::string>{"/<b>x</b>/y\r\n" + std::string(branchwick_message::kAlreadyPlanned)});
  EXPECT_TRUE(driver.allPlainText);
}

TEST_F(MainWindowTest, VersionDialogShowsTheVersion) {
  QString text;
  QString caption;
  driver.Then([&](QWidget* modal) {
    auto* dialog = dynamic_cast<VersionDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    text = dialog->Label1->text();
    caption = dialog->windowTitle();
    dialog->btnOK->click();
  });
  form1->mh_Version->trigger();
  EXPECT_EQ(text, QStringLiteral("Branchwick Version 1.12"));
  EXPECT_EQ(caption, QStringLiteral("バージョン情報"));
}

TEST_F(MainWindowTest, MainWindowLooksAsDesigned) {
  EXPECT_EQ(form1->windowTitle(), QStringLiteral("Branchwick"));
  EXPECT_EQ(form1->minimumSize(), form1->maximumSize());
  EXPECT_FALSE(form1->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form1->txtPath[0]->text(), QStringLiteral("右のボタンからコピーしたいフォルダパスを選択　→"));
  EXPECT_EQ(form1->txtPath[1]->text(), QStringLiteral("右のボタンからコピー先のフォルダパスを選択　→"));
  EXPECT_TRUE(form1->chkDir[0]->isChecked());
  EXPECT_FALSE(form1->chkDir[1]->isChecked());
  EXPECT_EQ(form1->chkDir[0]->text(), QStringLiteral("ｻﾌﾞﾃﾞｨﾚｸﾄﾘを含める"));
  EXPECT_EQ(form1->mf->title(), QStringLiteral("フォルダ(&F)"));
  EXPECT_EQ(form1->mh->title(), QStringLiteral("ヘルプ(&H)"));
  EXPECT_EQ(form1->mf_New->text(), QStringLiteral("新規作成(&W)"));
  EXPECT_EQ(form1->btnCancel->text(), QStringLiteral("閉じる"));
  EXPECT_FALSE(form1->btnOK->autoDefault() || form1->btnOK->isDefault());
  // The Tab order, from the source box to the close button. The loop walks each neighbouring pair,
  // so the eight steps between the nine widgets are checked and the index of a failing one is
  // printed.
  const std::vector<QWidget*> expected = {form1->txtPath[0], form1->chkDir[0],  form1->chkDir[1],
                                          form1->btnDlg[0],  form1->txtPath[1], form1->btnDlg[1],
                                          form1->LstFolder,  form1->btnOK,      form1->btnCancel};
  for (std::size_t i = 1; i < expected.size(); ++i) {
    // Qt's focus chain also holds widgets that take no focus, such as labels, and these are passed
    // over before the comparison.
    QWidget* next = expected[i - 1]->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, expected[i]) << i;
  }
}

// A screen reader or an on-screen keyboard writes through the box's
// accessibility interface; that counts exactly as typing.
TEST_F(MainWindowTest, TextWrittenByAssistiveTechnologyReachesBothPaths) {
  WriteAsAssistiveTechnology(*form1->txtPath[0], QStringLiteral("/src/元"));
  WriteAsAssistiveTechnology(*form1->txtPath[1], QStringLiteral("/dst/先"));
  // Checked in the state rather than in the boxes: the boxes would hold the text even if the
  // window had not taken notice of the change.
  EXPECT_EQ(state.form.txtPath[0], "/src/元");
  EXPECT_EQ(state.form.txtPath[1], "/dst/先");
}

TEST_F(MainWindowTest, TextWrittenByAssistiveTechnologyRenames) {
  SetPlan({"/a", "/b"});
  ClickEntry(0);
  driver.Then([](QWidget* modal) {
    auto* dialog = dynamic_cast<RenameDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // No key is sent here, so the rename works only if the dialog takes the name from the box
    // itself or from its change signal, not from key events.
    WriteAsAssistiveTechnology(*dialog->txtName, QStringLiteral("c"));
    dialog->btnOK->click();
  });
  PressKey(Qt::Key_F2);
  EXPECT_EQ(Entries(), (Plan{"/c", "/b"}));
}

TEST_F(MainWindowTest, LongPathsAreShownFromTheirStart) {
  state.form.txtPath[1] = "/home/u/" + std::string(200, 'x');
  MainWindow window(state);
  // QLineEdit puts the cursor at the end of a text it is given and scrolls there. Position 0 shows
  // that the window moved it back, so that the 208 characters are seen from the left.
  EXPECT_EQ(window.txtPath[1]->cursorPosition(), 0);
}

TEST_F(MainWindowTest, EnterPressesTheFocusedButtonButNothingInATextBox) {
  form1->txtPath[1]->setFocus();
  QTest::keyClick(form1->txtPath[1], Qt::Key_Return);
  EXPECT_TRUE(form1->isVisible());
  form1->btnCancel->setFocus();
  QTest::keyClick(form1->btnCancel, Qt::Key_Return);
  EXPECT_FALSE(form1->isVisible());
}

struct MenuKeyCase {
  std::string name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKeyTest : public MainWindowTest, public testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeyTest, OpensThePopupOnlyForASelectedEntry) {
  SetPlan(kTree);
  // Nothing selected: no popup, which the driver would report.
  PressKey(GetParam().key, GetParam().modifiers);
  ClickEntry(1);
  driver.Then([&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, form1->mo);
    menu->close();
    form1->mo_Del->trigger();
  });
  PressKey(GetParam().key, GetParam().modifiers);
  EXPECT_EQ(Entries(), (Plan{"/a", "/ab", "/b"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest,
                         testing::Values(MenuKeyCase{"menu", Qt::Key_Menu, Qt::NoModifier},
                                         MenuKeyCase{"shift_f10", Qt::Key_F10, Qt::ShiftModifier}),
                         [](const auto& info) { return info.param.name; });

// A row spans the list, so a long entry is shortened in the middle instead of
// cut at the right; a screen reader still reads all of it.
TEST_F(MainWindowTest, LongEntriesAreShortenedInTheMiddleAndReadInFull) {
  const std::string longEntry = "/a/" + std::string(150, 'y') + "/last";
  // Enough entries for a scroll bar, which narrows the rows.
  Plan plan = {"/a", longEntry};
  for (int i = 0; i < 40; ++i) plan.push_back("/b" + std::to_string(100 + i));
  SetPlan(plan);
  // Lets Qt lay the list out, so that the scroll bar is in place before the row is measured.
  QApplication::processEvents();
  EXPECT_EQ(form1->LstFolder->textElideMode(), Qt::ElideMiddle);
  const QRect row = form1->LstFolder->visualRect(form1->LstFolder->model()->index(1, 0));
  // A row as wide as the viewport is what makes the delegate shorten the text; a wider one would
  // run past the edge.
  EXPECT_EQ(row.width(), form1->LstFolder->viewport()->width());
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form1->LstFolder);
  ASSERT_NE(list, nullptr);
  QStringList names;
  // Gathered from all the children and searched by content, so the test does not rest on the order
  // in which the list reports them.
  for (int i = 0; i < list->childCount(); ++i) names << list->child(i)->text(QAccessible::Name);
  EXPECT_TRUE(names.contains(platform::ToDisplay(longEntry))) << names.join(QLatin1Char('|')).toStdString();
}

}  // namespace
