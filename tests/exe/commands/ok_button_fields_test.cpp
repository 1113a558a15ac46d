// The OK button on a plan whose names hold fields: filled on a copy, the
// shown plan keeps its fields; real folders in a temp dir.
#include <gtest/gtest.h>

#include <thread>

#include "EXE/commands/ok_button.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/shared_messages.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;
using Press = std::optional<Texts>;

// Counts what the shown plan tells its view.
struct CountingObserver : PlanList::Observer {
  // The three notifications share one counter, because the test needs to know whether the view was
  // told anything, not what.
  void PlanAboutToReset() override { ++told; }
  void PlanReset() override { ++told; }
  void EntryChanged(std::size_t) override { ++told; }
  int told = 0;
};

// The presses are the answers to the field prompt in order: a list of words is OK with those
// words, an empty optional is Cancel. The made folders are given relative to out.
struct FieldRunCase {
  const char* name;
  Texts plan;
  std::vector<Press> presses;
  Texts made;
  Texts messages;
};

void PrintTo(const FieldRunCase& c, std::ostream* os) { *os << c.name; }

class OkButtonFieldsTest : public testing::TestWithParam<FieldRunCase> {};

TEST_P(OkButtonFieldsTest, MakesTheFilledPlanAndShowsTheFields) {
  const FieldRunCase& c = GetParam();
  TempTree tree;
  tree.MakeFolders({"out"});
  AppState state;
  state.form.txtPath[1] = tree / "out";
  state.form.LstFolder.AddSortedBatch(c.plan);
  const Texts shown = Entries(state.form.LstFolder);
  CountingObserver observer;
  // Attached after the plan is filled, so the batch itself is not counted and a count of 0 means
  // that the run left the shown plan untouched.
  state.form.LstFolder.SetObserver(&observer);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedFields fields(dialogs);
  fields.prompt.presses.assign(c.presses.begin(), c.presses.end());

  commands::ClickOkButton(state, dialogs, fields.inputs);

  EXPECT_EQ(tree.Folders("out"), c.made);
  EXPECT_EQ(dialogs.Messages(), c.messages);
  // A press left over would mean that the prompt came up less often than the case expects.
  EXPECT_TRUE(fields.prompt.presses.empty());
  EXPECT_EQ(Entries(state.form.LstFolder), shown);
  EXPECT_EQ(observer.told, 0);
  // The destination is remembered after a success message alone. This state starts without one, so
  // a cancelled or refused run must leave it empty.
  const bool succeeded = !c.messages.empty() && c.messages.back() == branchwick_message::kSucceeded;
  EXPECT_EQ(state.lastDestinationFolder, succeeded ? tree / "out" : std::string());
}

const std::string kCrLf = "\r\n";

// In the first case the date fields become 20261220 and the era year becomes 8, as 2026 - 2018 =
// 8. The word is asked for once though two entries use it. In the duplicate case {yyyy} fills to
// 2026 and collides with /a/2026: the message appears, the prompt returns, and its Cancel ends the
// run before even /a is made. The braces of the last case hold no known field, so no prompt is
// expected and the name stays literal.
INSTANTIATE_TEST_SUITE_P(Table, OkButtonFieldsTest,
                         testing::Values(FieldRunCase{"dates_and_a_word",
                                                      {"/{yyyy}{mm}{dd}", "/{yyyy}{mm}{dd}/{=件名}",
                                                       "/{yyyy}{mm}{dd}/{=件名}/{和暦}"},
                                                      {Texts{"打合せ"}},
                                                      {"/20261220", "/20261220/打合せ", "/20261220/打合せ/令和8"},
                                                      {branchwick_message::kSucceeded}},
                                         FieldRunCase{"cancel_makes_nothing", {"/{=件名}"}, {std::nullopt}, {}, {}},
                                         FieldRunCase{"filled_duplicate_refused_before_anything_is_made",
                                                      {"/a", "/a/2026", "/a/{yyyy}"},
                                                      {Texts{}, std::nullopt},
                                                      {},
                                                      {"/a/2026" + kCrLf + branchwick_message::kAlreadyPlanned}},
                                         FieldRunCase{"clsid_name_made_as_it_is",
                                                      {"/{645FF040-5081-101B-9F08-00AA002F954E}"},
                                                      {},
                                                      {"/{645FF040-5081-101B-9F08-00AA002F954E}"},
                                                      {branchwick_message::kSucceeded}}),
                         [](const auto& info) { return std::string(info.param.name); });

// 名前の入力 is told the destination, and an answer that would take a path
// under it past the system's bound is refused there, before anything is made.
TEST(OkButtonFields, TheAnswersAreCheckedUnderTheDestination) {
  TempTree tree;
  tree.MakeFolders({"out"});
  AppState state;
  state.form.txtPath[1] = tree / "out";
  std::string deep;
  Texts plan;
  for (int level = 0; level < 16; ++level) plan.push_back(deep += "/" + std::string(250, 'a'));
  const std::string asked = deep + "/{=件名}";
  plan.push_back(asked);
  state.form.LstFolder.AddSortedBatch(plan);
  // Within the bound on its own, past it under the destination.
  const std::string answer(78 - (tree / "out").size() + 1, 'x');
  ASSERT_LE(deep.size() + 1 + answer.size(), 4095u);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedFields fields(dialogs);
  fields.prompt.presses = {Texts{answer}, std::nullopt};

  commands::ClickOkButton(state, dialogs, fields.inputs);

  ASSERT_EQ(fields.prompt.openings.size(), 1u);
  EXPECT_EQ(fields.prompt.openings[0].folders, Texts{tree / "out"});
  EXPECT_EQ(dialogs.Messages(), Texts{asked + kCrLf + shared_message::kFilledPathTooLong});
  EXPECT_TRUE(tree.Folders("out").empty());
}

// The boxes, noting whether each came on the thread that pressed OK and the
// reports made before it.
class NotingDialogs : public platform::RecordingDialogs {
 public:
  explicit NotingDialogs(const int& reports) : RecordingDialogs("Branchwick"), reports_(reports) {}
  void ShowMessage(const std::string& text) override {
    onCaller.push_back(std::this_thread::get_id() == caller);
    reportsBefore.push_back(reports_);
    RecordingDialogs::ShowMessage(text);
  }
  std::thread::id caller = std::this_thread::get_id();
  std::vector<bool> onCaller;
  std::vector<int> reportsBefore;

 private:
  const int& reports_;
};

// 名前の入力, noting the thread it is asked on and the reports made before.
class NotingPrompt : public platform::WordPrompt {
 public:
  NotingPrompt(platform::WordPrompt& prompt, const int& reports) : prompt_(prompt), reports_(reports) {}
  std::optional<std::vector<std::string>> AskWords(const Request& request) override {
    askedOn = std::this_thread::get_id();
    reportsBefore = reports_;
    return prompt_.AskWords(request);
  }
  std::thread::id askedOn;
  int reportsBefore = -1;

 private:
  platform::WordPrompt& prompt_;
  const int& reports_;
};

// With a work window to tell, the fields are found, checked and filled
// beside the thread that pressed OK. That thread asks 名前の入力 and shows
// every box itself, and tells the work window while the answers are checked;
// before the dialog it stays quiet, so the work window never opens beneath it.
TEST(OkButtonFields, FilledBesideTheWindowThreadWhichIsToldWhileTheAnswersAreChecked) {
  TempTree tree;
  tree.MakeFolders({"out"});
  AppState state;
  state.form.txtPath[1] = tree / "out";
  state.form.LstFolder.AddSortedBatch({"/x", "/{=件名}"});
  int reports = 0;
  NotingDialogs dialogs(reports);
  ScriptedFields fields(dialogs);
  // The first answer makes a name planned already; the second goes in.
  fields.prompt.presses = {Texts{"X"}, Texts{"y"}};
  ScriptedProgress progress;
  bool reportsOnCaller = true;
  progress.onReport = [&](std::size_t) {
    ++reports;
    reportsOnCaller = reportsOnCaller && std::this_thread::get_id() == dialogs.caller;
  };
  NotingPrompt prompt(fields.prompt, reports);

  commands::ClickOkButton(state, dialogs, {kFieldDay, prompt}, &progress);

  EXPECT_EQ(tree.Folders("out"), (Texts{"/x", "/y"}));
  EXPECT_EQ(dialogs.Messages(),
            (Texts{"/X" + kCrLf + branchwick_message::kAlreadyPlanned, branchwick_message::kSucceeded}));
  EXPECT_EQ(dialogs.onCaller, (std::vector<bool>{true, true}));
  EXPECT_EQ(prompt.askedOn, dialogs.caller);
  EXPECT_TRUE(reportsOnCaller);
  EXPECT_EQ(prompt.reportsBefore, 0);
  ASSERT_FALSE(dialogs.reportsBefore.empty());
  EXPECT_GT(dialogs.reportsBefore.front(), 0);
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/x", "/{=件名}"}));
}

}  // namespace
