#include "Make/stop_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/making/stopped_creation.h"
#include "shared/names/folder_list_text.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

class StopReportTest : public testing::Test {
 protected:
  void SetUp() override { tree.MakeFolders({"src/b/x/y", "t1", "t2", "t3"}); }

  // A paste of `sources` into `targets`, then its closing report; the messages it showed.
  Texts PasteAndReport(const Texts& sources, const Texts& targets, ScriptedProgress& progress) {
    clipboard.held.clear();
    for (const std::string& source : sources) clipboard.held += folder_list_text::Entry(tree / source);
    Texts full;
    for (const std::string& target : targets) full.push_back(tree / target);
    PasteState state;
    pasted = create::PasteStructures(state, full, clipboard, dialogs, &progress);
    create::ReportStop(state, dialogs);
    return dialogs.Messages();
  }

  // The closing message for the folders now found under each target.
  std::string MadeUnder(const Texts& targets) const {
    std::vector<stopped_creation::MadeUnder> made;
    for (const std::string& target : targets) made.push_back({tree / target, tree.Folders(target).size()});
    return stopped_creation::StoppedMessage(made);
  }

  TempTree tree;
  FakeClipboard clipboard;
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
  bool pasted = false;
};

TEST_F(StopReportTest, AStopAtOnceSaysNothingWasMadeUnderTheTarget) {
  ScriptedProgress progress;
  progress.stopAfter = 0;
  EXPECT_EQ(PasteAndReport({"src/b"}, {"t1"}, progress),
            Texts{"中止しました。作成したフォルダ: 0 個\r\n" + tree / "t1"});
  EXPECT_FALSE(pasted);
  EXPECT_TRUE(tree.Folders("t1").empty());
}

// Large enough that the folders are made while the walk still lists the source.
TEST_F(StopReportTest, AStopInTheMiddleCountsTheFoldersThatStay) {
  Texts folders;
  for (int a = 0; a < 60; ++a) {
    for (int b = 0; b < 40; ++b) {
      char path[32];
      std::snprintf(path, sizeof path, "wide/a%02d/b%02d", a, b);
      folders.push_back(path);
    }
  }
  tree.MakeFolders(folders);
  ScriptedProgress progress;
  // Asked at each listed folder: the stop comes while the walk is at a44 or so.
  progress.stopAfter = 1800;
  const Texts messages = PasteAndReport({"wide"}, {"t1"}, progress);
  EXPECT_EQ(messages, Texts{MadeUnder({"t1"})});
  const std::size_t made = tree.Folders("t1").size();
  EXPECT_LT(made, folders.size() + 60 + 1);
}

// The targets done before the stop are named with what they got; those not
// reached are not named.
TEST_F(StopReportTest, EveryTargetThatGotFoldersIsNamedInOrder) {
  ScriptedProgress progress;
  progress.stopWhen = [&] { return std::filesystem::exists(tree / "t2/b"); };
  const Texts messages = PasteAndReport({"src/b"}, {"t1", "t2", "t3"}, progress);
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/b", "/b/x", "/b/x/y"}));
  EXPECT_TRUE(tree.Folders("t3").empty());
  EXPECT_EQ(messages, Texts{"中止しました。作成したフォルダ: 3 個\r\n" + tree / "t1" + "\r\n作成したフォルダ: " +
                            std::to_string(tree.Folders("t2").size()) + " 個\r\n" + tree / "t2"});
}

// Refused folders are not counted as made (a count of the entries handled
// would take them in), and each keeps its own message before the close.
TEST_F(StopReportTest, RefusedFoldersAreNotCounted) {
  const std::string level(250, 'd');
  std::string chain = "deep";
  for (int i = 0; i < 15; ++i) chain += "/" + level;
  // Many more after the chain: the run asks again after the refusal.
  Texts folders = {chain};
  for (int i = 0; i < 300; ++i) folders.push_back("deep/p" + std::to_string(1000 + i));
  tree.MakeFolders(folders);
  // Under this target the deepest levels are too long to be made.
  const std::string target = "long/" + level + "/" + level;
  tree.MakeFolders({target});
  ScriptedProgress progress;
  progress.stopWhen = [&] { return !dialogs.Messages().empty(); };
  const Texts messages = PasteAndReport({"deep"}, {target}, progress);
  ASSERT_EQ(messages.size(), 2U) << testing::PrintToString(messages);
  EXPECT_TRUE(messages.front().starts_with(create_message::kNameTooLong));
  EXPECT_EQ(messages.back(), MadeUnder({target}));
  EXPECT_GT(tree.Folders(target).size(), 1U);
}

TEST_F(StopReportTest, ARunThatIsNotStoppedEndsWithItsOwnMessageOnly) {
  ScriptedProgress progress;
  EXPECT_EQ(PasteAndReport({"src/b"}, {"t1", "t2"}, progress), Texts{create_message::kCreated});
  EXPECT_TRUE(pasted);
}

}  // namespace
