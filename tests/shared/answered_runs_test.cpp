// 名前の入力's answers through both programs' runs with real folders:
// Branchwick's OK under its destination, Create's paste of a copied plan
// under its target. What OK refuses is never made; the run makes the rest.
#include <gtest/gtest.h>

#include "EXE/commands/ok_button.h"
#include "EXE/plan/branchwick_messages.h"
#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;
using Press = std::optional<Texts>;

struct AnsweredRun {
  const char* name;
  Texts plan;
  std::vector<Press> presses;
  // The refusals before the run, then the folders it makes.
  Texts refusals;
  Texts made;
};

void PrintTo(const AnsweredRun& c, std::ostream* os) { *os << c.name; }

// One program's run of the plan under `folder`, its dialogs and 名前の入力 given.
struct Program {
  const char* name;
  std::string succeeded;
  void (*run)(const Texts& plan, const std::string& folder, platform::UserDialogs& dialogs,
              const filled_names::FieldInputs& fields);
};

void RunOkButton(const Texts& plan, const std::string& folder, platform::UserDialogs& dialogs,
                 const filled_names::FieldInputs& fields) {
  AppState state;
  state.form.txtPath[1] = folder;
  state.form.LstFolder.AddSortedBatch(plan);
  commands::ClickOkButton(state, dialogs, fields);
}

void RunPlanPaste(const Texts& plan, const std::string& folder, platform::UserDialogs& dialogs,
                  const filled_names::FieldInputs& fields) {
  FakeClipboard clipboard;
  std::string text;
  for (const std::string& entry : plan) text += entry + "\n";
  clipboard.heldData = platform::ClipboardData{std::string(platform::kPlanMimeType), text};
  PasteState state;
  create::PasteStructures(state, {folder}, clipboard, dialogs, nullptr, &fields);
}

const Program kPrograms[] = {
    {"Branchwick", branchwick_message::kSucceeded, RunOkButton},
    {"Create", create_message::kCreated, RunPlanPaste},
};

class AnsweredRunTest : public testing::TestWithParam<std::tuple<Program, AnsweredRun>> {};

TEST_P(AnsweredRunTest, MakesOnlyWhatOkAccepted) {
  const auto& [program, c] = GetParam();
  TempTree tree;
  tree.MakeFolders({"out"});
  platform::RecordingDialogs dialogs(program.name);
  ScriptedFields fields(dialogs);
  fields.prompt.presses.assign(c.presses.begin(), c.presses.end());
  program.run(c.plan, tree / "out", dialogs, fields.inputs);
  Texts messages = c.refusals;
  messages.push_back(program.succeeded);
  EXPECT_EQ(dialogs.Messages(), messages);
  EXPECT_EQ(tree.Folders("out"), c.made);
  EXPECT_TRUE(fields.prompt.presses.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnsweredRunTest,
    testing::Combine(testing::ValuesIn(kPrograms),
                     testing::Values(AnsweredRun{"line_end_of_a_pasted_cell_dropped",
                                                 {"/{年度}年度", "/{年度}年度/{=案件名}"},
                                                 {Texts{"青葉ビル\r\n"}},
                                                 {},
                                                 {"/2026年度", "/2026年度/青葉ビル"}},
                                     AnsweredRun{"blank_answers_refused",
                                                 {"/{年度}年度_{=案件名}"},
                                                 {Texts{"\t"}, Texts{" "}, Texts{""}, Texts{"青葉"}},
                                                 Texts(3, "「案件名」を入力して下さい。"),
                                                 {"/2026年度_青葉"}},
                                     AnsweredRun{"name_over_255_bytes_refused",
                                                 {"/{=案件名}"},
                                                 {Texts{std::string(300, 'a')}, Texts{"a"}},
                                                 {"/{=案件名}\r\nフォルダ名が長すぎます（255 バイトまで）。"},
                                                 {"/a"}},
                                     AnsweredRun{"words_differing_by_case_answered_alike_refused",
                                                 {"/{=A}", "/{=a}"},
                                                 {Texts{"x", "x"}, Texts{"x", "y"}},
                                                 {"/x\r\nすでにリストに存在しています。"},
                                                 {"/x", "/y"}})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

}  // namespace
