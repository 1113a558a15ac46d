// フォルダ → テンプレート with every template folder, filled beside the window
// thread, and the team folders' dialog, through the real widgets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>

#include "EXE/plan/branchwick_messages.h"
#include "EXE/windows/main_window.h"
#include "EXE/windows/team_folders_dialog.h"
#include "EXE/windows/template_menu.h"
#include "platform/qt/qt_text.h"
#include "shared/templates/template_folders.h"
#include "tests/exe/windows/listed_templates.h"
#include "tests/support/modal_driver.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
using Texts = std::vector<std::string>;
namespace message = branchwick_message;

QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

QMenu* SubMenu(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action->menu();
  }
  return nullptr;
}

QAction* Item(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

const QStringList kCommands = {"-", "テンプレートとして保存(&M)...", "テンプレートフォルダを開く",
                               "共有テンプレートフォルダの設定..."};

// Data, system and configuration folders of the test's own, set before the
// window lists them.
class TemplateFoldersTestBase : public testing::Test {
 protected:
  TemplateFoldersTestBase() {
    tree_.MakeFolders({"data", "config"});
    ::setenv("XDG_DATA_HOME", (tree_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (tree_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (tree_ / "sys").c_str(), 1);
  }
  ~TemplateFoldersTestBase() override {
    // A listing left behind reads the variables: it ends first.
    while (template_folders::ListingsStillRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }

  std::string Personal() const { return tree_ / "data/branchwick/templates"; }
  std::string System() const { return tree_ / "sys/branchwick/templates"; }

  TempTree tree_;
};

class TemplateMenuTest : public TemplateFoldersTestBase {
 protected:
  void Start() {
    form1_ = std::make_unique<MainWindow>(state_);
    form1_->show();
  }
  void TearDown() override {
    EXPECT_EQ(driver_.unexpected, std::vector<std::string>{});
    EXPECT_TRUE(driver_.AllStepsTaken());
  }
  QMenu& Templates() { return *form1_->mf_Templates; }
  Plan Entries() const {
    Plan entries;
    for (std::size_t i = 0; i < state_.form.LstFolder.Count(); ++i) entries.push_back(state_.form.LstFolder.TextAt(i));
    return entries;
  }

  AppState state_;
  std::unique_ptr<MainWindow> form1_;
  ModalDriver driver_;
};

// The personal folder's templates as they always were, each other folder under
// its path, categories as sub-menus; the same name in each folder opens its own file.
TEST_F(TemplateMenuTest, EveryFolderHasItsTemplatesUnderItsOwnName) {
  tree_.MakeFile("data/branchwick/templates/案件.bwplan", "/個人\n");
  tree_.MakeFile("data/branchwick/templates/社内/見積.bwplan", "/見積\n");
  tree_.MakeFile("sys/branchwick/templates/案件.bwplan", "/システム\n");
  tree_.MakeFile("sys/branchwick/templates/設計/A&B/図面.bwplan", "/図面\n");
  tree_.MakeFile("team/案件.bwplan", "/チーム\n/チーム/01\n");
  tree_.MakeFolders({"empty team"});
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree_ / "team", tree_ / "empty team", tree_ / "gone"}));
  Start();
  OpenTemplateMenu(*form1_);
  const QString system = platform::ToDisplay(System());
  const QString team = platform::ToDisplay(tree_ / "team");
  const QString emptyTeam = platform::ToDisplay(tree_ / "empty team");
  EXPECT_EQ(MenuTexts(Templates()), QStringList({"社内", "案件", system, team, emptyTeam,
                                                 platform::ToDisplay(tree_ / "gone") + " (見つかりません)"}) +
                                        kCommands);
  ASSERT_NE(SubMenu(Templates(), "社内"), nullptr);
  EXPECT_EQ(MenuTexts(*SubMenu(Templates(), "社内")), QStringList{"見積"});
  QMenu* systemMenu = SubMenu(Templates(), system);
  ASSERT_NE(systemMenu, nullptr);
  EXPECT_EQ(MenuTexts(*systemMenu), (QStringList{"設計", "案件"}));
  ASSERT_NE(SubMenu(*systemMenu, "設計"), nullptr);
  EXPECT_EQ(MenuTexts(*SubMenu(*systemMenu, "設計")), QStringList{"A&&B"});
  ASSERT_NE(SubMenu(Templates(), emptyTeam), nullptr);
  EXPECT_EQ(MenuTexts(*SubMenu(Templates(), emptyTeam)), QStringList{"(テンプレートがありません)"});
  EXPECT_FALSE(SubMenu(Templates(), emptyTeam)->actions()[0]->isEnabled());
  EXPECT_FALSE(Item(Templates(), platform::ToDisplay(tree_ / "gone") + " (見つかりません)")->isEnabled());

  ASSERT_NE(SubMenu(Templates(), team), nullptr);
  Item(*SubMenu(Templates(), team), "案件")->trigger();
  EXPECT_EQ(Entries(), (Plan{"/チーム", "/チーム/01"}));
  EXPECT_EQ(state_.form.txtPath[0], tree_ / "team/案件.bwplan");
  Item(*systemMenu, "案件")->trigger();
  EXPECT_EQ(Entries(), Plan{"/システム"});
  Item(Templates(), "案件")->trigger();
  EXPECT_EQ(Entries(), Plan{"/個人"});
  EXPECT_EQ(state_.form.txtPath[0], Personal() + "/案件.bwplan");
}

// Until the first listing is back the menu says so; with no template
// anywhere it is as it always was.
TEST_F(TemplateMenuTest, WithoutTemplatesTheMenuIsAsBefore) {
  Start();
  const QStringList first = MenuTexts(Templates());
  EXPECT_TRUE(first == QStringList{"(読み込み中...)"} + kCommands ||
              first == QStringList{"(テンプレートがありません)"} + kCommands)
      << first.join(',').toStdString();
  OpenTemplateMenu(*form1_);
  EXPECT_EQ(MenuTexts(Templates()), QStringList{"(テンプレートがありません)"} + kCommands);
  EXPECT_FALSE(Templates().actions().front()->isEnabled());
  // Templates elsewhere only: no word of none.
  tree_.MakeFile("sys/branchwick/templates/a.bwplan", "/a\n");
  OpenTemplateMenu(*form1_);
  EXPECT_EQ(MenuTexts(Templates()), QStringList{platform::ToDisplay(System())} + kCommands);
}

// The team folder's share never answers: the menu opens at once and fills
// later, with the folder as a grey item and the others' templates usable.
TEST_F(TemplateMenuTest, AFolderThatDoesNotAnswerIsShownAsNotConnected) {
  tree_.MakeFolders({"mount", "backing/hung"});
  tree_.MakeFile("backing/hung/h.bwplan", "/h\n");
  tree_.MakeFile("data/branchwick/templates/p.bwplan", "/p\n");
  SlowShare share(tree_ / "backing", tree_ / "mount", 1000, false, "hung");
  ASSERT_TRUE(share.mounted()) << share.reason();
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree_ / "mount/hung"}));
  {
    ShareWatchdog watchdog(share);
    Start();
    auto* templates = form1_->findChild<TemplateMenu*>();
    ASSERT_NE(templates, nullptr);
    emit Templates().aboutToShow();
    // Back on the window thread before the share could answer.
    EXPECT_TRUE(templates->Listing());
    OpenTemplateMenu(*form1_);
    EXPECT_FALSE(watchdog.Answered());
  }
  const QString hung = platform::ToDisplay(tree_ / "mount/hung") + " (接続できません)";
  EXPECT_EQ(MenuTexts(Templates()), QStringList({"p", hung}) + kCommands);
  EXPECT_FALSE(Item(Templates(), hung)->isEnabled());
  EXPECT_EQ(Item(Templates(), hung)->toolTip(), platform::ToDisplay(tree_ / "mount/hung"));
  Item(Templates(), "p")->trigger();
  EXPECT_EQ(Entries(), Plan{"/p"});
  share.Answer();
}

// The dialog from the menu: it shows the saved folders, and once it is closed
// with OK the menu lists what it saved.
TEST_F(TemplateMenuTest, TheDialogsFoldersAreListedAfterOk) {
  tree_.MakeFile("one/a.bwplan", "/a\n");
  tree_.MakeFile("two/b.bwplan", "/b\n");
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree_ / "one", tree_ / "two"}));
  Start();
  OpenTemplateMenu(*form1_);
  EXPECT_NE(SubMenu(Templates(), platform::ToDisplay(tree_ / "one")), nullptr);
  QStringList shown;
  driver_.Then([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TeamFoldersDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("共有テンプレートフォルダの設定"));
    for (int i = 0; i < dialog->lstFolders->count(); ++i) shown << dialog->lstFolders->item(i)->text();
    QTest::keyClick(dialog->lstFolders, Qt::Key_Delete);
    dialog->btnOK->click();
  });
  form1_->mf_TeamFolders->trigger();
  EXPECT_EQ(shown, (QStringList{platform::ToDisplay(tree_ / "one"), platform::ToDisplay(tree_ / "two")}));
  EXPECT_EQ(template_folders::TeamFolders(), Texts{tree_ / "two"});
  OpenTemplateMenu(*form1_);
  EXPECT_EQ(MenuTexts(Templates()), QStringList{platform::ToDisplay(tree_ / "two")} + kCommands);
}

// A screen reader names every item and sub-menu of the filled menu.
TEST_F(TemplateMenuTest, EveryItemAndSubMenuHasAName) {
  tree_.MakeFile("data/branchwick/templates/社内/見積.bwplan", "/a\n");
  tree_.MakeFile("sys/branchwick/templates/案件.bwplan", "/a\n");
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree_ / "gone"}));
  Start();
  OpenTemplateMenu(*form1_);
  std::vector<QMenu*> menus{&Templates()};
  for (std::size_t m = 0; m < menus.size(); ++m) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menus[m]);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << menus[m]->title().toStdString();
    for (int i = 0; i < face->childCount(); ++i) {
      QAccessibleInterface* item = face->child(i);
      if (item->role() == QAccessible::Separator) continue;
      EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << menus[m]->title().toStdString() << " " << i;
    }
    for (QAction* action : menus[m]->actions()) {
      if (action->menu() != nullptr) menus.push_back(action->menu());
    }
  }
  EXPECT_EQ(menus.size(), 3u);
}

// The team folders' dialog on its own, with a user of the test's own in front
// of the picker and the message boxes it opens.
class TeamFoldersDialogTest : public TemplateFoldersTestBase {
 protected:
  TeamFoldersDialogTest() {
    connect_ = std::make_unique<QTimer>();
    QObject::connect(connect_.get(), &QTimer::timeout, [this] { Answer(); });
    connect_->start(5);
  }

  // The folder picker picks the next folder (cancels for an empty one);
  // message boxes are read and closed.
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* picker = qobject_cast<QFileDialog*>(modal); picker && picker->isVisible()) {
      pickerTitles_.push_back(picker->windowTitle());
      pickerStarts_.push_back(picker->directory().absolutePath());
      const std::string folder = picks_.empty() ? std::string() : picks_.front();
      if (!picks_.empty()) picks_.pop_front();
      if (folder.empty()) {
        picker->reject();
        return;
      }
      picker->setDirectory(platform::ToDisplay(folder));
      QMetaObject::invokeMethod(picker, "accept", Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
      messages_.push_back(platform::FromDisplay(box->text()));
      box->button(QMessageBox::Ok)->click();
    }
  }

  QStringList Shown(const TeamFoldersDialog& dialog) {
    QStringList texts;
    for (int i = 0; i < dialog.lstFolders->count(); ++i) texts << dialog.lstFolders->item(i)->text();
    return texts;
  }

  // A key on the dialog's focused control (offscreen, a closed picker hands
  // the activation back to no window, though the dialog keeps its focus).
  void Press(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = dialog.focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
  }

  std::unique_ptr<QTimer> connect_;
  std::deque<std::string> picks_;
  std::vector<QString> pickerTitles_;
  std::vector<QString> pickerStarts_;
  Texts messages_;
};

// Tab, Space and Delete alone: 追加 through the picker, a folder already
// there refused with its message, 削除, then OK saves.
TEST_F(TeamFoldersDialogTest, TheKeyboardAddsRemovesAndSaves) {
  tree_.MakeFolders({"a", "b", "home"});
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree_ / "kept"}));
  ::setenv("HOME", (tree_ / "home").c_str(), 1);
  TeamFoldersDialog dialog(nullptr);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(Shown(dialog), QStringList{platform::ToDisplay(tree_ / "kept")});
  EXPECT_EQ(dialog.focusWidget(), dialog.lstFolders);
  EXPECT_EQ(dialog.lstFolders->currentRow(), 0);

  picks_ = {tree_ / "a", tree_ / "b", tree_ / "a", ""};
  Press(dialog, Qt::Key_Tab);
  EXPECT_EQ(dialog.focusWidget(), dialog.btnAdd);
  for (int i = 0; i < 4; ++i) Press(dialog, Qt::Key_Space);
  EXPECT_EQ(Shown(dialog), (QStringList{platform::ToDisplay(tree_ / "kept"), platform::ToDisplay(tree_ / "a"),
                                        platform::ToDisplay(tree_ / "b")}));
  EXPECT_EQ(messages_, Texts{tree_ / "a" + "\n" + message::kTeamFolderAlreadyAdded});
  ASSERT_EQ(pickerTitles_.size(), 4u);
  EXPECT_EQ(pickerTitles_[0], QString::fromUtf8(message::kPickTeamFolderTitle));
  // Always at the home folder, never at a team folder that may not answer.
  EXPECT_EQ(pickerStarts_[2], platform::ToDisplay(tree_ / "home"));
  // The refused one is highlighted; Delete in the list takes it away.
  EXPECT_EQ(dialog.lstFolders->currentRow(), 1);
  Press(dialog, Qt::Key_Backtab);
  EXPECT_EQ(dialog.focusWidget(), dialog.lstFolders);
  Press(dialog, Qt::Key_Delete);
  EXPECT_EQ(Shown(dialog), (QStringList{platform::ToDisplay(tree_ / "kept"), platform::ToDisplay(tree_ / "b")}));
  EXPECT_EQ(dialog.lstFolders->currentRow(), 1);
  Press(dialog, Qt::Key_Up);
  Press(dialog, Qt::Key_Tab);
  Press(dialog, Qt::Key_Tab);
  EXPECT_EQ(dialog.focusWidget(), dialog.btnRemove);
  Press(dialog, Qt::Key_Space);
  EXPECT_EQ(Shown(dialog), QStringList{platform::ToDisplay(tree_ / "b")});
  // Nothing saved before OK.
  EXPECT_EQ(template_folders::TeamFolders(), Texts{tree_ / "kept"});
  Press(dialog, Qt::Key_Tab);
  EXPECT_EQ(dialog.focusWidget(), dialog.btnOK);
  Press(dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(template_folders::TeamFolders(), Texts{tree_ / "b"});
  ::unsetenv("HOME");
}

TEST_F(TeamFoldersDialogTest, CancelSavesNothingAndAFailedSaveKeepsTheDialog) {
  tree_.MakeFolders({"a"});
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree_ / "kept"}));
  {
    TeamFoldersDialog dialog(nullptr);
    dialog.show();
    picks_ = {tree_ / "a"};
    dialog.btnAdd->click();
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(template_folders::TeamFolders(), Texts{tree_ / "kept"});
  }
  TeamFoldersDialog dialog(nullptr);
  dialog.show();
  // The configuration folder is a file now: nothing can be written.
  ::setenv("XDG_CONFIG_HOME", (tree_ / "config/branchwick/settings").c_str(), 1);
  dialog.btnOK->click();
  EXPECT_EQ(messages_, Texts{message::kTeamFoldersNotSaved});
  EXPECT_TRUE(dialog.isVisible());
  dialog.btnCancel->click();
}

// Every control named for a screen reader; 削除 only with a folder highlighted.
TEST_F(TeamFoldersDialogTest, EveryControlIsNamed) {
  TeamFoldersDialog dialog(nullptr);
  dialog.show();
  EXPECT_FALSE(dialog.btnRemove->isEnabled());
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&dialog);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->role(), QAccessible::Dialog);
  EXPECT_EQ(top->text(QAccessible::Name), QStringLiteral("共有テンプレートフォルダの設定"));
  const std::pair<QWidget*, QString> named[] = {{dialog.lstFolders, "共有テンプレートフォルダ"},
                                                {dialog.btnAdd, "共有テンプレートフォルダを追加"},
                                                {dialog.btnRemove, "共有テンプレートフォルダを削除"},
                                                {dialog.btnOK, "OK"},
                                                {dialog.btnCancel, "キャンセル"}};
  for (const auto& [control, name] : named) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), name) << control->objectName().toStdString();
  }
  EXPECT_EQ(dialog.lblFolders->buddy(), dialog.lstFolders);
}

}  // namespace
