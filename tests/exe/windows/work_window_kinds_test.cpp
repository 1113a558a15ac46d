// The main window's work window, held open by a slow share or one that does
// not answer, tells a screen reader what the command is at.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "EXE/commands/source_input.h"
#include "EXE/windows/main_window.h"
#include "tests/support/modal_driver.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

struct CommandCase {
  const char* name;
  // Starts the command with the share mounted at `share`, which answers each
  // request after 5 ms and holds every request for a folder named hung.
  std::function<void(MainWindow&, AppState&, const std::string& share)> run;
  const char* heard;
  friend void PrintTo(const CommandCase& command, std::ostream* out) { *out << command.name; }
};

class WorkWindowKindsTest : public testing::TestWithParam<CommandCase> {};

TEST_P(WorkWindowKindsTest, TheWorkWindowIsNamedForTheCommandsWork) {
  TempTree tree;
  tree.MakeFolders({"mount", "backing"});
  SlowShare share(tree / "backing", tree / "mount", 5000, false, "hung");
  ASSERT_TRUE(share.mounted()) << share.reason();
  ShareWatchdog watchdog(share);
  AppState state;
  commands::StartUp(state);
  MainWindow form1(state);
  form1.show();
  ModalDriver driver;
  driver.answersWorkWindows = true;
  QString heard;
  driver.Then([&heard](QWidget* modal) {
    heard = QAccessible::queryAccessibleInterface(modal)->text(QAccessible::Name);
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("中止")) button->click();
    }
  });
  GetParam().run(form1, state, tree / "mount");
  EXPECT_FALSE(watchdog.Answered());
  EXPECT_TRUE(driver.AllStepsTaken());
  EXPECT_EQ(heard, QString::fromUtf8(GetParam().heard));
}

// The run makes a plan of many folders on the share; the command line names hung as the source.
INSTANTIATE_TEST_SUITE_P(Commands, WorkWindowKindsTest,
                         testing::Values(CommandCase{"ok_button",
                                                     [](MainWindow& form1, AppState& state, const std::string& share) {
                                                       std::vector<std::string> plan;
                                                       for (int i = 0; i < 2000; ++i)
                                                         plan.push_back("/" + std::to_string(10000 + i));
                                                       state.form.LstFolder.AddSortedBatch(plan);
                                                       state.form.txtPath[1] = share;
                                                       form1.btnOK->click();
                                                     },
                                                     "フォルダを作成中"},
                                         CommandCase{"command_line",
                                                     [](MainWindow& form1, AppState&, const std::string& share) {
                                                       const std::string hung = share + "/hung";
                                                       const char* argv[] = {"Branchwick", hung.c_str()};
                                                       form1.Load(2, argv);
                                                     },
                                                     "フォルダを読み込み中"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
