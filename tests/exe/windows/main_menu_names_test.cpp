// What a screen reader hears of the main window's menus when they open.
#include <QAccessible>
#include <QMenu>
#include <utility>

#include "tests/exe/windows/window_fixture.h"

namespace {

class MainMenuNamesTest : public MainWindowTest {};

// The popup of each menu of the bar is named as the bar shows it, without its access key.
TEST_F(MainMenuNamesTest, TheFolderAndHelpPopupsAreNamed) {
  const std::pair<QMenu*, QString> menus[] = {{form1->mf, QStringLiteral("フォルダ")},
                                              {form1->mh, QStringLiteral("ヘルプ")}};
  for (const auto& [menu, name] : menus) {
    menu->popup(form1->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(menu->isVisible()) << name.toStdString();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::PopupMenu);
    EXPECT_EQ(face->text(QAccessible::Name), name);
    menu->close();
  }
}

}  // namespace
