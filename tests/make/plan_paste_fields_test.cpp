// Create pasting a plan whose names hold the target's own name: every
// target fills its names apart, after one asking for the whole paste.
#include <gtest/gtest.h>

#include <chrono>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/temp_tree.h"

namespace {

using namespace std::chrono_literals;
using Folders = std::vector<std::string>;
using Messages = std::vector<std::string>;
using Texts = std::vector<std::string>;

const std::string kLineBreak = "\r\n";

class PlanPasteFieldsTest : public testing::Test {
 protected:
  void CopyPlan(const std::string& plan) {
    clipboard.held = "outline, not a folder list";
    clipboard.heldData = platform::ClipboardData{std::string(platform::kPlanMimeType), plan};
  }

  bool Paste(const std::vector<std::string>& targets) {
    dialogs.Clear();
    PasteState state;
    const filled_names::FieldInputs fields{name_fields::Date{2026y / 4 / 1}, prompt, "hanako"};
    return create::PasteStructures(state, targets, clipboard, dialogs, nullptr, &fields);
  }

  TempTree tree;
  FakeClipboard clipboard;
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
  platform::RecordingWordPrompt prompt{dialogs};
};

// One of the targets is named with braces and a backslash: a plan file
// escapes both, and the made name reads as the target is named.
TEST_F(PlanPasteFieldsTest, EachTargetMakesItsOwnNames) {
  tree.MakeFolders({"本社", "a{b}\\c"});
  CopyPlan("/{対象フォルダ名}_{=案件名}\n/{対象フォルダ名}_{=案件名}/{ユーザー名}\n/共通\n");
  prompt.presses.push_back(Texts{"青葉"});
  EXPECT_TRUE(Paste({tree / "本社", tree / "a{b}\\c"}));
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(prompt.openings[0].words, Texts{"案件名"});
  EXPECT_EQ(prompt.openings[0].previews.back(), (Texts{"/本社_青葉", "/本社_青葉/hanako"}));
  EXPECT_EQ(tree.Folders("本社"), (Folders{"/共通", "/本社_青葉", "/本社_青葉/hanako"}));
  EXPECT_EQ(tree.Folders("a{b}\\c"), (Folders{"/a{b}\\c_青葉", "/a{b}\\c_青葉/hanako", "/共通"}));
}

// Filled names that clash under one target refuse OK naming it; after
// キャンセル nothing is made under either target.
TEST_F(PlanPasteFieldsTest, AClashUnderOneTargetMakesNothingAnywhere) {
  tree.MakeFolders({"t/支社", "t/本社"});
  CopyPlan("/{対象フォルダ名}\n/本社\n");
  prompt.presses.push_back(Texts{});
  prompt.presses.push_back(std::nullopt);
  EXPECT_FALSE(Paste({tree / "t/支社", tree / "t/本社"}));
  EXPECT_EQ(dialogs.Messages(),
            Messages{"/本社" + kLineBreak + create_message::kAlreadyPlanned + kLineBreak + (tree / "t/本社")});
  EXPECT_TRUE(tree.Folders("t/支社").empty());
  EXPECT_TRUE(tree.Folders("t/本社").empty());
}

}  // namespace
