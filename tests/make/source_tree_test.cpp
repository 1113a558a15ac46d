#include "Make/source_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Make/create_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

const std::string kNotFound = std::string(create_message::kPathNotFound) + "\r\n";

TEST(ListSourceTree, OwnNameFirstThenParentsBeforeChildrenInPlanOrder) {
  TempTree tree;
  tree.MakeFolders({"src/b/x/y", "src/b/B2", "src/b/a", "src/b/.git/objects", "src/b/x/z"});
  tree.MakeFile("src/b/f.txt");
  tree.MakeLink("src/b/up", tree / "src");  // a loop if it were followed
  tree.MakeLink("src/b/x/self", tree / "src/b/x");
  PasteState state;
  state.currentSource = tree / "src/b";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::ListSourceTree(state, dialogs));
  EXPECT_EQ(state.sourceRootName, "/b");
  EXPECT_EQ(state.currentSource, tree / "src/b/");
  EXPECT_EQ(state.structureList, (std::vector<std::string>{"/b", "/b/a", "/b/B2", "/b/x", "/b/x/y", "/b/x/z"}));
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_FALSE(state.somethingFailed);
}

TEST(ListSourceTree, SourceWithTrailingSeparatorKeepsItsName) {
  TempTree tree;
  tree.MakeFolders({"src/x"});
  PasteState state;
  state.currentSource = tree / "src/";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::ListSourceTree(state, dialogs));
  EXPECT_EQ(state.structureList, (std::vector<std::string>{"/src", "/src/x"}));
}

TEST(ListSourceTree, ASourceThatCannotBeListedFailsWithItsPath) {
  TempTree tree;
  PasteState state;
  state.currentSource = tree / "gone";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_FALSE(create::ListSourceTree(state, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kNotFound + tree / "gone/"});
}

TEST(WalkSourceTree, AnUnreadableSubfolderIsReportedAndTheRestListed) {
  TempTree tree;
  tree.MakeFolders({"src/a/inside", "src/closed/inside", "src/z"});
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((tree / "src/closed").c_str(), 0), 0);
  // Root reads every folder; the walk runs as an ordinary user.
  const auto exit = RunUnprivileged([&] {
    PasteState state;
    state.currentSource = tree / "src";
    platform::RecordingDialogs dialogs("Branchwick_Create");
    if (!create::ListSourceTree(state, dialogs)) return 1;
    const std::vector<std::string> expected = {"/src", "/src/a", "/src/a/inside", "/src/closed", "/src/z"};
    if (state.structureList != expected) return 2;
    if (dialogs.Messages() != std::vector<std::string>{kNotFound + tree / "src/closed/"}) return 3;
    return state.somethingFailed ? 0 : 4;
  });
  EXPECT_EQ(exit, 0);
}

TEST(ListSourceTree, AStoppedWalkEndsSilentlyAndSaysSo) {
  TempTree tree;
  tree.MakeFolders({"src/a/x", "src/b", "src/c"});
  PasteState state;
  state.currentSource = tree / "src";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  ScriptedProgress progress;
  progress.stopAfter = 2;
  EXPECT_FALSE(create::ListSourceTree(state, dialogs, &progress));
  EXPECT_TRUE(state.stopped);
  EXPECT_EQ(state.structureList, (std::vector<std::string>{"/src", "/src/a", "/src/a/x"}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
