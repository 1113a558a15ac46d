// 「テンプレートから作成」 offscreen, on real template folders of the test's
// own: the tree, its fit on a small screen, the names an assistive
// technology hears, the whole job by keyboard, and what OK and キャンセル make.
#include "Make/template_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>

#include "Make/create_messages.h"
#include "platform/qt/word_form.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_file_dialogs.h"
#include "tests/support/hung_plan_share.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using namespace std::chrono_literals;
using template_window::TemplateWindow;
using Texts = std::vector<std::string>;
namespace message = create_message;

const std::string kLineBreak = "\r\n";
constexpr name_fields::Date kDay = std::chrono::year{2026} / 4 / 1;

filled_names::FieldInputs Fields(platform::WordPrompt& prompt) { return {kDay, prompt}; }

// Typed as a user types, whatever the letters: an input method hands Japanese over as text.
void Type(QWidget* box, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(box, &press);
}

bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face == nullptr ? QString() : face->text(QAccessible::Name);
}

// The item whose text is `text`, at any depth.
QTreeWidgetItem* ItemNamed(QTreeWidget& tree, const QString& text) {
  const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

QStringList PreviewTexts(const TemplateWindow& window) {
  QStringList texts;
  for (int i = 0; i < window.frmWords->lstPreview->count(); ++i)
    texts << window.frmWords->lstPreview->item(i)->data(Qt::AccessibleTextRole).toString();
  return texts;
}

// Template folders of the test's own: a personal one with a category, a
// system one with a template of the same name as a personal one, and a
// team folder; two selected folders.
class TemplateWindowTest : public testing::Test {
 protected:
  TemplateWindowTest() {
    tree.MakeFolders({"t1", "t2", "config", "team"});
    tree.MakeFile("data/branchwick/templates/案件/見積.bwplan", "/見積\n/見積/{=顧客}\n/見積/{=顧客}/資料\n");
    tree.MakeFile("data/branchwick/templates/月次.bwplan", "/月次\n/月次/報告\n");
    tree.MakeFile("sys/branchwick/templates/月次.bwplan", "/月次S\n");
    tree.MakeFile("team/共有.bwplan", "/共有\n");
    ::setenv("XDG_DATA_HOME", (tree / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (tree / "sys").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (tree / "config").c_str(), 1);
  }
  ~TemplateWindowTest() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
    ::unsetenv("XDG_CONFIG_HOME");
  }

  std::unique_ptr<TemplateWindow> Open(Texts targets,
                                       TemplateWindow::Lister lister = TemplateWindow::AllTemplateFolders()) {
    auto window = std::make_unique<TemplateWindow>(std::move(targets), Fields, dialogs, files, std::move(lister));
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(WaitFor([&] { return window->Listed(); }));
    return window;
  }

  // Chooses the template as the user does, and waits until it is read.
  void Choose(TemplateWindow& window, const QString& text) {
    QTreeWidgetItem* item = ItemNamed(*window.trvTemplates, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    window.trvTemplates->setCurrentItem(item);
    ASSERT_TRUE(WaitFor([&] { return window.Ready(); }));
  }

  std::string Personal() const { return tree / "data/branchwick/templates"; }

  TempTree tree;
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
  platform::RecordingFileDialogs files;
};

TEST_F(TemplateWindowTest, TheTreeShowsEveryFolderItsCategoriesAndTemplates) {
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree / "team"}));
  auto window = Open({tree / "t1"});
  EXPECT_EQ(window->windowTitle(), QStringLiteral("テンプレートから作成"));
  QTreeWidget& trv = *window->trvTemplates;
  ASSERT_EQ(trv.topLevelItemCount(), 3);
  const QString personal = QString::fromStdString("個人用: " + Personal());
  EXPECT_EQ(trv.topLevelItem(0)->text(0), personal);
  EXPECT_EQ(trv.topLevelItem(1)->text(0), QString::fromStdString("システム: " + (tree / "sys/branchwick/templates")));
  EXPECT_EQ(trv.topLevelItem(2)->text(0), QString::fromStdString("チーム: " + (tree / "team")));
  // Categories first, then the templates, without their suffix.
  QTreeWidgetItem* top = trv.topLevelItem(0);
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_EQ(top->child(0)->text(0), QStringLiteral("案件"));
  EXPECT_EQ(top->child(0)->child(0)->text(0), QStringLiteral("見積"));
  EXPECT_EQ(top->child(1)->text(0), QStringLiteral("月次"));
  EXPECT_EQ(trv.topLevelItem(1)->child(0)->text(0), QStringLiteral("月次"));
  // The same-named templates are each their own.
  trv.setCurrentItem(trv.topLevelItem(1)->child(0));
  ASSERT_TRUE(WaitFor([&] { return window->Ready(); }));
  EXPECT_EQ(PreviewTexts(*window), QStringList{QStringLiteral("/月次S")});
  trv.setCurrentItem(top->child(1));
  ASSERT_TRUE(WaitFor([&] { return window->Ready(); }));
  EXPECT_EQ(PreviewTexts(*window), (QStringList{QStringLiteral("/月次"), QStringLiteral("/月次/報告")}));
}

TEST_F(TemplateWindowTest, WithNoTemplateAnywhereTheTreeNamesThePersonalFolderAndOffersIt) {
  std::filesystem::remove_all(tree / "data");
  std::filesystem::remove_all(tree / "sys");
  auto window = Open({tree / "t1"});
  ASSERT_EQ(window->trvTemplates->topLevelItemCount(), 1);
  EXPECT_EQ(window->trvTemplates->topLevelItem(0)->text(0),
            QString::fromStdString(std::string(message::kNoTemplatesAnywhere) + " " + Personal()));
  // Enter on it chooses nothing.
  QTest::keyClick(window->trvTemplates, Qt::Key_Return);
  EXPECT_EQ(dialogs.Messages(), Texts{message::kChooseTemplate});
  ASSERT_TRUE(window->btnOpenFolder->isEnabled());
  window->btnOpenFolder->setFocus();
  QTest::keyClick(window->btnOpenFolder, Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return window->FolderOpened(); }));
  EXPECT_TRUE(std::filesystem::is_directory(Personal())) << "made when missing";
  EXPECT_EQ(files.events, (std::vector<platform::RecordingFileDialogs::Event>{
                              {platform::RecordingFileDialogs::Kind::ShowFolder, Personal(), {}, {}}}));
}

TEST_F(TemplateWindowTest, AFileManagerThatCannotStartIsSaid) {
  files.fileManagerStarts = false;
  auto window = Open({tree / "t1"});
  window->btnOpenFolder->click();
  ASSERT_TRUE(WaitFor([&] { return window->FolderOpened(); }));
  EXPECT_EQ(dialogs.Messages(), Texts{Personal() + kLineBreak + message::kFileManagerFailed});
}

// A team folder on a share that does not answer: the window answers
// meanwhile and shows the folder as not connected, the others as listed.
TEST_F(TemplateWindowTest, AHungTeamFolderIsShownNotConnected) {
  tree.MakeFolders({"mount", "backing/hung"});
  tree.MakeFile("backing/hung/h.bwplan", "/h\n");
  SlowShare share(tree / "backing", tree / "mount", 1000, false, "hung");
  ASSERT_TRUE(share.mounted()) << share.reason();
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree / "mount/hung"}));
  ShareWatchdog watchdog(share);
  auto window = std::make_unique<TemplateWindow>(Texts{tree / "t1"}, Fields, dialogs, files,
                                                 [] { return template_folders::ListTemplateFolders(300ms); });
  window->show();
  // Before the folders answer the tree says it is looking, and the window paints.
  EXPECT_EQ(window->trvTemplates->topLevelItem(0)->text(0), QString::fromUtf8(message::kListingTemplates));
  QTest::qWait(50);
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(WaitFor([&] { return window->Listed(); }));
  const QString hung = QString::fromStdString("チーム: " + (tree / "mount/hung") + " " + message::kNotConnected);
  ASSERT_NE(ItemNamed(*window->trvTemplates, hung), nullptr);
  Choose(*window, QStringLiteral("月次"));
  window->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return window->Finished(); }));
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/月次", "/月次/報告"}));
  EXPECT_FALSE(watchdog.Answered());
}

// The plan file on a share that does not answer: the window stays usable and
// another template can be chosen and made.
TEST_F(TemplateWindowTest, AHungTemplateLeavesTheWindowAnswering) {
  HungPlanShare hung(tree);
  ASSERT_TRUE(hung.share().mounted()) << hung.share().reason();
  ShareWatchdog watchdog(hung.share());
  ::setenv("XDG_DATA_DIRS", (tree / "sys").c_str(), 1);
  tree.MakeFile("data/branchwick/templates/月次.bwplan", "/月次\n/月次/報告\n");
  auto window = Open({tree / "t1"});
  QTreeWidgetItem* item = ItemNamed(*window->trvTemplates, QStringLiteral("hung"));
  ASSERT_NE(item, nullptr);
  window->trvTemplates->setCurrentItem(item);
  QTest::qWait(100);
  EXPECT_FALSE(window->Ready());
  EXPECT_EQ(PreviewTexts(*window), QStringList{QString::fromUtf8(message::kReadingTemplate)});
  Choose(*window, QStringLiteral("月次"));
  window->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return window->Finished(); }));
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/月次", "/月次/報告"}));
  EXPECT_FALSE(watchdog.Answered());
}

// OK under two folders makes the template as a copied plan is made: a taken
// top name is numbered with everything below it, the words are asked once.
TEST_F(TemplateWindowTest, OkMakesTheTemplateUnderEverySelectedFolder) {
  tree.MakeFolders({"t2/見積"});
  auto window = Open({tree / "t1", tree / "t2"});
  Choose(*window, QStringLiteral("見積"));
  ASSERT_EQ(window->frmWords->txtWord.size(), 1u);
  EXPECT_EQ(window->frmWords->lblWord[0]->text(), QStringLiteral("顧客"));
  Type(window->frmWords->txtWord[0], QStringLiteral("山田"));
  EXPECT_TRUE(PreviewTexts(*window).contains(QStringLiteral("/見積/山田")))
      << PreviewTexts(*window).join('|').toStdString();
  window->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return window->Finished(); }));
  EXPECT_TRUE(window->Made());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(dialogs.Messages(), Texts{message::kCreated});
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/見積", "/見積/山田", "/見積/山田/資料"}));
  EXPECT_EQ(tree.Folders("t2"), (Texts{"/見積", "/見積 (1)", "/見積 (1)/山田", "/見積 (1)/山田/資料"}));
}

// A template with an optional part and no word opens the form for its parts:
// the marked part is left unticked, so OK makes the rest alone.
TEST_F(TemplateWindowTest, AnOptionalPartLeftUntickedIsNotMade) {
  tree.MakeFile("data/branchwick/templates/報告書.bwplan", "/報告書\n/報告書/本文\n/報告書/付録?\n");
  auto window = Open({tree / "t1"});
  Choose(*window, QStringLiteral("報告書"));
  EXPECT_TRUE(window->frmWords->txtWord.empty());
  // By keyboard: from the tree to the parts, then on to the check box.
  window->trvTemplates->setFocus();
  QTest::keyClick(window->trvTemplates, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->frmWords->tvwPreview);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->chkFillIn);
  window->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return window->Finished(); }));
  EXPECT_EQ(dialogs.Messages(), Texts{message::kCreated});
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/報告書", "/報告書/本文"}));
}

// The answers are kept for the template's file: the next time it is chosen its box holds them.
TEST_F(TemplateWindowTest, TheAnswersGivenLastForATemplateComeBack) {
  remembered_answers::RunMemory memory;
  const auto fields = [&memory](platform::WordPrompt& prompt) {
    return filled_names::FieldInputs{.today = kDay, .prompt = prompt, .memory = &memory};
  };
  {
    TemplateWindow window({tree / "t1"}, fields, dialogs, files);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.Listed(); }));
    Choose(window, QStringLiteral("見積"));
    Type(window.frmWords->txtWord[0], QStringLiteral("山田"));
    window.btnOK->click();
    ASSERT_TRUE(WaitFor([&] { return window.Finished(); }));
  }
  TemplateWindow again({tree / "t2"}, fields, dialogs, files);
  again.show();
  ASSERT_TRUE(WaitFor([&] { return again.Listed(); }));
  Choose(again, QStringLiteral("見積"));
  ASSERT_EQ(again.frmWords->txtWord.size(), 1u);
  EXPECT_EQ(again.frmWords->txtWord[0]->text(), QStringLiteral("山田"));
}

TEST_F(TemplateWindowTest, ARefusedWordKeepsTheWindowOpenOnItsBox) {
  auto window = Open({tree / "t1"});
  Choose(*window, QStringLiteral("見積"));
  window->btnOK->click();
  ASSERT_EQ(dialogs.Messages().size(), 1u) << "a blank word is refused";
  EXPECT_FALSE(window->Finished());
  EXPECT_EQ(QApplication::focusWidget(), window->frmWords->txtWord[0]);
  Type(window->frmWords->txtWord[0], QStringLiteral("a"));
  QTest::keyClick(window->frmWords->txtWord[0], Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return window->Finished(); }));
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/見積", "/見積/a", "/見積/a/資料"}));
}

TEST_F(TemplateWindowTest, CancelMakesNothing) {
  struct Case {
    const char* name;
    QString chosen;
    std::function<void(TemplateWindow&)> cancel;
  };
  const std::vector<Case> cases = {
      {"キャンセル with the words up", QStringLiteral("見積"), [](TemplateWindow& w) { w.btnCancel->click(); }},
      {"Escape in a word's box", QStringLiteral("見積"),
       [](TemplateWindow& w) { QTest::keyClick(w.frmWords->txtWord[0], Qt::Key_Escape); }},
      {"Escape on the tree", QStringLiteral("月次"),
       [](TemplateWindow& w) { QTest::keyClick(w.trvTemplates, Qt::Key_Escape); }},
      {"the close box", QStringLiteral("見積"), [](TemplateWindow& w) { w.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.Clear();
    auto window = Open({tree / "t1"});
    Choose(*window, c.chosen);
    if (!window->frmWords->txtWord.empty()) Type(window->frmWords->txtWord[0], QStringLiteral("x"));
    c.cancel(*window);
    ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));
    QTest::qWait(20);
    EXPECT_FALSE(window->Finished());
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(tree.Folders("t1").empty());
  }
}

TEST_F(TemplateWindowTest, EnterOnATemplateIsOk) {
  auto window = Open({tree / "t1"});
  QTreeWidgetItem* item = ItemNamed(*window->trvTemplates, QStringLiteral("月次"));
  window->trvTemplates->setCurrentItem(item);
  // Pressed before the read is in: OK waits for it.
  QTest::keyClick(window->trvTemplates, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return window->Finished(); }));
  EXPECT_EQ(dialogs.Messages(), Texts{message::kCreated});
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/月次", "/月次/報告"}));
}

// The whole job by keyboard: the tree, the word's box, the check box, OK.
TEST_F(TemplateWindowTest, TheWholeJobByKeyboardFillingIn) {
  tree.MakeFolders({"t1/見積/田中/資料"});
  auto window = Open({tree / "t1"});
  ASSERT_EQ(QApplication::focusWidget(), window->trvTemplates);
  auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
  press(Qt::Key_Down);   // 案件
  press(Qt::Key_Right);  // opened
  press(Qt::Key_Down);   // 見積
  ASSERT_EQ(window->trvTemplates->currentItem()->text(0), QStringLiteral("見積"));
  ASSERT_TRUE(WaitFor([&] { return window->Ready(); }));
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), window->frmWords->txtWord[0]);
  Type(QApplication::focusWidget(), QStringLiteral("田中"));
  // The form's preview, where the parts of the template are ticked, when it shows them.
  if (window->frmWords->tvwPreview->isVisible()) {
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->frmWords->tvwPreview);
  }
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), window->chkFillIn);
  press(Qt::Key_Space);
  EXPECT_TRUE(window->chkFillIn->isChecked());
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), window->btnOK);
  press(Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return window->Finished(); }));
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/見積", "/見積/田中", "/見積/田中/資料"}));
  EXPECT_EQ(dialogs.Messages(),
            Texts{std::string(message::kCreated) + kLineBreak + "作成したフォルダ: 0 個、既にあったフォルダ: 3 個"});
}

TEST_F(TemplateWindowTest, EveryControlIsNamedForScreenReaders) {
  auto window = Open({tree / "t1", tree / "t2"});
  Choose(*window, QStringLiteral("見積"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->role() == QAccessible::Window || face->role() == QAccessible::Dialog);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("テンプレートから作成"));
  const std::vector<std::pair<QWidget*, QString>> named = {
      {window->trvTemplates, QStringLiteral("テンプレート")},
      {window->frmWords->lstPreview, QStringLiteral("作成されるフォルダ")},
      {window->frmWords->txtWord[0], QStringLiteral("顧客")},
      {window->lblTargets, QStringLiteral("作成先 (2)")},
      {window->chkFillIn, QStringLiteral("既存のフォルダには不足分だけ作成する")},
      {window->btnOpenFolder, QStringLiteral("テンプレートフォルダを開く")},
      {window->btnOK, QStringLiteral("OK")},
      {window->btnCancel, QStringLiteral("キャンセル")},
  };
  for (const auto& [widget, name] : named) EXPECT_EQ(AccessibleName(widget), name) << name.toStdString();
  // The preview as the form shows it: a list, or the tree of the parts to tick.
  EXPECT_EQ(AccessibleName(window->frmWords->tvwPreview), QStringLiteral("作成されるフォルダ"));
  // The targets are told in full, though the label may cut them.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->lblTargets)->text(QAccessible::Description),
            QString::fromStdString(tree / "t1" + "、" + (tree / "t2")));
}

// On the smallest common screen at this run's scale and font: the window
// within the screen's free area, every control inside it and as large as its
// text needs, the tree and the preview with rows to read.
TEST_F(TemplateWindowTest, FitsTheScreen) {
  auto window = Open({tree / "t1"});
  Choose(*window, QStringLiteral("見積"));
  QApplication::processEvents();
  const QRect free = window->screen()->availableGeometry();
  EXPECT_TRUE(free.contains(window->frameGeometry()))
      << free.width() << "x" << free.height() << " " << window->frameGeometry().width() << "x"
      << window->frameGeometry().height();
  const QRect inside = window->rect();
  for (QWidget* control :
       std::vector<QWidget*>{window->lblTemplates, window->trvTemplates, window->frmWords, window->lblTargets,
                             window->chkFillIn, window->btnOpenFolder, window->btnOK, window->btnCancel}) {
    const QRect placed(control->mapTo(window.get(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(inside.contains(placed)) << control->objectName().toStdString();
    EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
  }
  for (QWidget* control : std::vector<QWidget*>{window->chkFillIn, window->btnOpenFolder, window->btnOK,
                                                window->btnCancel, window->lblTemplates}) {
    EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
    EXPECT_GE(control->height(), control->minimumSizeHint().height()) << control->objectName().toStdString();
  }
  const int line = window->fontMetrics().lineSpacing();
  EXPECT_GE(window->trvTemplates->height(), 4 * line);
  EXPECT_GE(window->frmWords->lstPreview->height(), 3 * line);
  // The word's box can be seen in its scrolling area.
  QWidget* box = window->frmWords->txtWord[0];
  const QRect seen(box->mapTo(window->frmWords->scrWords->viewport(), QPoint(0, 0)), box->size());
  EXPECT_TRUE(window->frmWords->scrWords->viewport()->rect().contains(seen));
  EXPECT_GE(box->width(), 4 * line);
}

}  // namespace
