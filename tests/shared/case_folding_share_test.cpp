// Twins but for case on a share that ignores case: the creation run and the
// paste make them in plan order, with many requests in flight, so that every
// run gives what a run one folder at a time gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Make/paste_structures.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/creation_runs.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// Each run is timed by the share alone, so a race shows in some of them.
constexpr int kRuns = 24;

Texts Plan() {
  Texts plan;
  for (int i = 0; i < 12; ++i) plan.push_back("/q" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (const std::string entry : {"/Z", "/Z/x", "/z", "/z/y"}) plan.push_back(entry);
  return plan;
}

TEST(CaseFoldingShare, TheCreationRunMakesTwinsInPlanOrder) {
  TempTree tree;
  tree.MakeFolders({"backing", "mount"});
  const SlowShare share(tree / "backing", tree / "mount", 2000, true);
  ASSERT_TRUE(share.mounted()) << share.reason();
  Texts expected;
  for (const std::string& entry : Plan()) {
    if (entry == "/z") break;
    expected.push_back(entry == "/Z" ? "/z" : entry == "/Z/x" ? "/z/x" : entry);
  }
  for (int run = 0; run < kRuns; ++run) {
    const std::string out = "out" + std::to_string(run);
    tree.MakeFolders({"backing/" + out});
    EXPECT_EQ(MessagesOfCreation(tree / ("mount/" + out), Plan()), Texts{"ディレクトリが存在しています\r\n/z"})
        << "run " << run;
    EXPECT_EQ(tree.Folders("backing/" + out), expected) << "run " << run;
  }
}

TEST(CaseFoldingShare, ThePasteNumbersTheLaterTwin) {
  TempTree tree;
  tree.MakeFolders({"backing", "mount"});
  Texts source;
  for (const std::string& entry : Plan()) source.push_back("src" + entry);
  tree.MakeFolders(source);
  const SlowShare share(tree / "backing", tree / "mount", 2000, true);
  ASSERT_TRUE(share.mounted()) << share.reason();
  Texts expected = {"/src"};
  for (int i = 0; i < 12; ++i) expected.push_back("/src/q" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (const std::string entry : {"/src/z", "/src/z (1)", "/src/z (1)/y", "/src/z/x"}) expected.push_back(entry);
  for (int run = 0; run < kRuns; ++run) {
    const std::string target = "t" + std::to_string(run);
    tree.MakeFolders({"backing/" + target});
    PasteState state;
    state.currentSource = tree / "src";
    state.currentTarget = tree / ("mount/" + target);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
    EXPECT_TRUE(dialogs.Messages().empty()) << "run " << run;
    EXPECT_EQ(tree.Folders("backing/" + target), expected) << "run " << run;
  }
}

}  // namespace
