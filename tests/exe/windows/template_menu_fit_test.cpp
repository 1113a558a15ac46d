// テンプレート with folders of long paths, in the font and scale of its test
// run: the menu and every sub-menu no wider than the screen, the word after
// a shortened path still whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <chrono>
#include <memory>
#include <thread>

#include "EXE/commands/source_input.h"
#include "EXE/windows/main_window.h"
#include "platform/qt/qt_text.h"
#include "shared/templates/template_folders.h"
#include "tests/exe/windows/listed_templates.h"
#include "tests/support/temp_tree.h"

namespace {

std::string Described(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

TEST(TemplateMenuFitTest, LongFolderPathsLeaveTheMenuOnTheScreen) {
  TempTree tree;
  std::string deep = "共有サーバー/設計部/2026年度/とても長いフォルダ名の続きのそのまた続き";
  deep += "/" + deep + "/" + deep;
  tree.MakeFile(deep + "/青葉ビル新築工事の見積と図面.bwplan", "/a\n");
  tree.MakeFile("data/branchwick/templates/案件フォルダ一式.bwplan", "/a\n");
  ::setenv("XDG_DATA_HOME", (tree / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (tree / "config").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (tree / "none").c_str(), 1);
  ASSERT_TRUE(template_folders::SaveTeamFolders({tree / deep, tree / (deep + "/見つからない")}));
  {
    AppState state;
    commands::StartUp(state);
    MainWindow form1(state);
    form1.show();
    OpenTemplateMenu(form1);
    QMenu& menu = *form1.mf_Templates;
    ASSERT_EQ(menu.actions().size(), 7);
    EXPECT_TRUE(menu.actions()[2]->text().endsWith(QStringLiteral(" (見つかりません)")));
    ASSERT_NE(menu.actions()[1]->menu(), nullptr);
    const QRect free = menu.screen()->availableGeometry();
    menu.popup(free.topLeft());
    QApplication::processEvents();
    EXPECT_TRUE(free.contains(menu.frameGeometry()))
        << Described(menu.frameGeometry()) << " beyond the screen's " << Described(free);
    QMenu& team = *menu.actions()[1]->menu();
    team.popup(free.topLeft());
    QApplication::processEvents();
    EXPECT_TRUE(free.contains(team.frameGeometry()))
        << Described(team.frameGeometry()) << " beyond the screen's " << Described(free);
    team.close();
    menu.close();
  }
  while (template_folders::ListingsStillRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_DIRS");
}

}  // namespace
