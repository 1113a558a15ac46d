// A plan file or a template on a share that does not answer: the work window
// comes up, before the main window on the command line, and 中止 there ends
// the command with nothing changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "EXE/commands/source_input.h"
#include "EXE/windows/main_window.h"
#include "tests/exe/windows/listed_templates.h"
#include "tests/support/hung_plan_share.h"
#include "tests/support/modal_driver.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;

class PlanFileWindowTest : public testing::Test {
 protected:
  PlanFileWindowTest() {
    driver_.answersWorkWindows = true;
    commands::StartUp(state_);
    state_.form.LstFolder.AddSortedBatch({"/old"});
  }

  // A step of the driver: the work window, over a main window shown or not, stopped.
  ModalDriver::Step Stop(bool mainWindowShown) {
    return [this, mainWindowShown](QWidget* modal) {
      EXPECT_EQ(form1_->isVisible(), mainWindowShown);
      QPushButton* stop = nullptr;
      for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("中止")) stop = button;
      }
      ASSERT_NE(stop, nullptr) << modal->metaObject()->className();
      stopped_ = true;
      stop->click();
    };
  }

  void ExpectNothingChanged() {
    EXPECT_TRUE(stopped_);
    EXPECT_TRUE(driver_.AllStepsTaken());
    EXPECT_TRUE(driver_.messages.empty());
    EXPECT_TRUE(driver_.unexpected.empty());
    ASSERT_EQ(state_.form.LstFolder.Count(), 1u);
    EXPECT_EQ(state_.form.LstFolder.TextAt(0), "/old");
  }

  TempTree tree_;
  HungPlanShare hung_{tree_};
  AppState state_;
  // Made in each test once the watchdog is up: its template menu lists the link.
  std::unique_ptr<MainWindow> form1_;
  ModalDriver driver_;
  bool stopped_ = false;
};

TEST_F(PlanFileWindowTest, TheCommandLineShowsTheWorkWindowBeforeTheMainWindow) {
  ASSERT_TRUE(hung_.share().mounted()) << hung_.share().reason();
  ShareWatchdog watchdog(hung_.share());
  form1_ = std::make_unique<MainWindow>(state_);
  const std::string path = hung_.path();
  const char* argv[] = {"Branchwick", path.c_str()};
  driver_.Then(Stop(false));
  form1_->Load(2, argv);
  EXPECT_FALSE(watchdog.Answered());
  ExpectNothingChanged();
}

TEST_F(PlanFileWindowTest, ATemplateLinkedThereIsListedAndItsOpenStops) {
  ASSERT_TRUE(hung_.share().mounted()) << hung_.share().reason();
  ShareWatchdog watchdog(hung_.share());
  form1_ = std::make_unique<MainWindow>(state_);
  form1_->show();
  OpenTemplateMenu(*form1_);
  QAction* hung = nullptr;
  for (QAction* action : form1_->mf_Templates->actions()) {
    if (action->text() == QStringLiteral("hung")) hung = action;
  }
  ASSERT_NE(hung, nullptr);
  driver_.Then(Stop(true));
  hung->trigger();
  EXPECT_FALSE(watchdog.Answered());
  ExpectNothingChanged();
}

}  // namespace
