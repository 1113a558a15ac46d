// A plan file or a template on a share that does not answer: the file is read
// (or saved) beside the calling thread, which goes on telling its progress,
// and a stop ends the command at once with nothing changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/plan_templates.h"
#include "EXE/commands/source_input.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_file_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/hung_plan_share.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;

// One way the file on the share is opened, given its path there.
struct OpeningCase {
  std::string name;
  std::function<void(const std::string&, AppState&, platform::RecordingDialogs&, platform::WorkProgress&)> open;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class PlanFileOnAShareThatDoesNotAnswer : public testing::TestWithParam<OpeningCase> {};

TEST_P(PlanFileOnAShareThatDoesNotAnswer, StopsWithoutTheAnswer) {
  TempTree tree;
  HungPlanShare hung(tree);
  ASSERT_TRUE(hung.share().mounted()) << hung.share().reason();
  ShareWatchdog watchdog(hung.share());
  AppState state = StateWithPlan({"/old"});
  state.form.txtPath[0] = "before";
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedProgress progress;
  progress.stopAfter = 5;
  GetParam().open(hung.path(), state, dialogs, progress);
  EXPECT_FALSE(watchdog.Answered());
  EXPECT_EQ(Entries(state), Plan{"/old"});
  EXPECT_EQ(state.form.txtPath[0], "before");
  EXPECT_TRUE(dialogs.events.empty());
  EXPECT_GT(progress.stopQuestions, 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PlanFileOnAShareThatDoesNotAnswer,
    testing::Values(
        OpeningCase{"open",
                    [](const std::string& path, AppState& s, platform::RecordingDialogs& d, platform::WorkProgress& p) {
                      platform::RecordingFileDialogs files;
                      files.chosenFiles = {path};
                      commands::RunOpenCommand(s, d, files, &p);
                    }},
        OpeningCase{"command_line",
                    [](const std::string& path, AppState& s, platform::RecordingDialogs& d, platform::WorkProgress& p) {
                      const char* argv[] = {"Branchwick", path.c_str()};
                      commands::LoadCommandLine(2, argv, s, d, &p);
                    }},
        OpeningCase{"drop", [](const std::string& path, AppState& s, platform::RecordingDialogs& d,
                               platform::WorkProgress& p) { commands::DropOnPlanList({path}, s, d, &p); }},
        OpeningCase{"save", [](const std::string& path, AppState& s, platform::RecordingDialogs& d,
                               platform::WorkProgress& p) { EXPECT_FALSE(commands::SavePlanFile(path, s, d, &p)); }},
        // Through a link in the templates folder: listed without a wait, stopped when opened.
        OpeningCase{"template",
                    [](const std::string&, AppState& s, platform::RecordingDialogs& d, platform::WorkProgress& p) {
                      EXPECT_EQ(commands::TemplateNames(), Plan{"hung"});
                      commands::OpenTemplate("hung", s, d, &p);
                    }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
