// Branchwick's OK on names holding the destination's own name, the login
// name, a word with choices and 連番: real folders in a temp dir.
#include <gtest/gtest.h>

#include "EXE/commands/ok_button.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

struct OkRun {
  Texts made;
  Texts messages;
  Texts shown;
};

OkRun ClickOk(TempTree& tree, const std::string& destination, const Texts& plan, const Texts& answers,
              const Texts& before = {}) {
  tree.MakeFolders({destination});
  if (!before.empty()) {
    Texts relatives;
    for (const std::string& folder : before) relatives.push_back(destination + folder);
    tree.MakeFolders(relatives);
  }
  AppState state;
  state.form.txtPath[1] = tree / destination;
  state.form.LstFolder.AddSortedBatch(plan);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedFields fields(dialogs);
  fields.inputs.userName = "hanako";
  fields.prompt.presses.push_back(answers);
  commands::ClickOkButton(state, dialogs, fields.inputs);
  EXPECT_TRUE(fields.prompt.presses.empty());
  return {tree.Folders(destination), dialogs.Messages(), Entries(state.form.LstFolder)};
}

// The destination named with braces and a backslash: its name is made as it reads.
TEST(OkButtonNewFields, TheDestinationsNameIsMadeAsItIsNamed) {
  TempTree tree;
  const Texts plan = {"/{対象フォルダ名}_控え", "/{対象フォルダ名}_控え/{ユーザー名}", "/{=部署:総務|経理}"};
  const OkRun run = ClickOk(tree, "案件{x}\\b", plan, {"経理"});
  EXPECT_EQ(run.messages, Texts{branchwick_message::kSucceeded});
  EXPECT_EQ(run.made, (Texts{"/案件{x}\\b_控え", "/案件{x}\\b_控え/hanako", "/経理"}));
  // The shown plan keeps its fields.
  EXPECT_EQ(run.shown, Entries(PlanOf(plan)));
}

// 連番 is found when the folder is made: after the highest number there.
TEST(OkButtonNewFields, ASerialTakesTheNextFreeNumber) {
  TempTree tree;
  const OkRun run = ClickOk(tree, "out", {"/{=案件}_{連番:3}", "/{=案件}_{連番:3}/見積"}, {"a{b"},
                            {"/a{b_001", "/a{b_005", "/a{b_x"});
  EXPECT_EQ(run.messages, Texts{branchwick_message::kSucceeded});
  EXPECT_EQ(run.made, (Texts{"/a{b_001", "/a{b_005", "/a{b_006", "/a{b_006/見積", "/a{b_x"}));
}

}  // namespace
