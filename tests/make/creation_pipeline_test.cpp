// Pairs large enough that the folders are made on their own thread while
// the walk still lists the source: the results must be those of a walk that
// ends before the first folder is made.
#include "Make/creation_pipeline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "Make/source_tree.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/make/link_swap_cases.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

// Enough folders for a few batches: 60 x 40 below `source`, names that
// sort the same by bytes and in the plan.
void MakeWideSource(const TempTree& tree, const std::string& source) {
  std::vector<std::string> folders;
  for (int a = 0; a < 60; ++a) {
    char top[8];
    std::snprintf(top, sizeof top, "a%02d", a);
    for (int b = 0; b < 40; ++b) {
      char below[8];
      std::snprintf(below, sizeof below, "b%02d", b);
      folders.push_back(source + "/" + top + "/" + below);
    }
  }
  tree.MakeFolders(folders);
  ASSERT_GT(folders.size(), 2 * create::CreationPipeline::kBatchEntries);
}

// What a walk that is not overlapped by any creation finds, as relative paths
// under the target in plan order.
std::vector<std::string> PlanOf(const std::string& source) {
  PasteState state;
  state.currentSource = source;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::ListSourceTree(state, dialogs));
  return state.structureList;
}

std::vector<std::string> Sorted(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Each path with its top level renamed, as a numbered copy is made.
std::vector<std::string> Renamed(const std::vector<std::string>& paths, const std::string& from,
                                 const std::string& to) {
  std::vector<std::string> renamed;
  for (const std::string& path : paths) renamed.push_back(to + path.substr(from.size()));
  return renamed;
}

// The made folders are the first entries of the plan, nothing after a gap.
void ExpectPlanPrefix(const std::vector<std::string>& made, const std::vector<std::string>& plan) {
  ASSERT_LE(made.size(), plan.size());
  EXPECT_EQ(Sorted(made), Sorted({plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(made.size())}));
}

PasteState PairState(const std::string& source, const std::string& target) {
  PasteState state;
  state.currentSource = source;
  state.currentTarget = target;
  return state;
}

TEST(CreationPipeline, MakesWhatTheWalkFindsWithOddNamesAndNumbering) {
  TempTree tree;
  MakeWideSource(tree, "src");
  tree.MakeFolders({"src/a05/b07/名前 付き", "src/a05/-dash", "src/a05/.hidden/inside", "src/a59/b39/deep/er"});
  tree.MakeFile("src/a05/file.txt");
  tree.MakeLink("src/a05/link", tree / "src/a00");
  const std::vector<std::string> plan = PlanOf(tree / "src");

  struct Case {
    const char* name;
    std::vector<std::string> before;  // already in the target
    int pastes;                       // of the source, one run
    std::vector<std::string> tops;    // what the copies are called
  };
  const Case cases[] = {
      {"empty target", {}, 1, {"/src"}},
      {"name taken", {"/src", "/src (1)"}, 1, {"/src (2)"}},
      {"twice in one run", {}, 2, {"/src", "/src (1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = std::string("t-") + std::to_string(&c - cases);
    tree.MakeFolders({target});
    for (const std::string& taken : c.before) tree.MakeFolders({target + taken});
    PasteState state = PairState(tree / "src", tree / target);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    for (int paste = 0; paste < c.pastes; ++paste) {
      state.currentSource = tree / "src";
      EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
    }
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(state.somethingFailed);
    std::vector<std::string> expected = c.before;
    for (const std::string& top : c.tops) {
      const std::vector<std::string> copy = Renamed(plan, "/src", top);
      expected.insert(expected.end(), copy.begin(), copy.end());
    }
    EXPECT_EQ(tree.Folders(target), Sorted(expected));
  }
}

// The walk meets the target while folders are made in it: it lists what was
// there before the paste, never what the paste made.
TEST(CreationPipeline, ATargetInsideTheSourceGetsTheSourceAsItWas) {
  struct Case {
    const char* name;
    const char* target;  // where the paste goes
    const char* inside;  // the same folder, as the walk of the source meets it
    bool bound;          // the target is a bind mount of `inside`
  };
  const Case cases[] = {
      {"the source itself", "src", "src", false},
      {"its last folder", "src/a59", "src/a59", false},
      {"its last folder mounted elsewhere", "elsewhere", "src/a59", true},
  };
  std::string unmounted;  // why a case could not run
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    MakeWideSource(tree, "src");
    const std::vector<std::string> before = tree.Folders("src");
    tree.MakeFolders({"elsewhere"});
    std::optional<BindMount> mount;
    if (c.bound) {
      mount.emplace(tree / c.inside, tree / c.target);
      if (!mount->mounted()) {
        unmounted = std::string(c.name) + ": " + mount->reason();
        continue;
      }
    }
    PasteState state = PairState(tree / "src", tree / c.target);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(tree.Folders(std::string(c.inside) + "/src"), before);
  }
  if (!unmounted.empty()) GTEST_SKIP() << unmounted;
}

// A second view of the target that the walk meets under other identities
// (a user-space mount of it inside the source, a bind mount of that view,
// an overlay whose changes land in the source): the walk ends before the
// first folder is made, and the paste copies the source as it was.
TEST(CreationPipeline, ASecondViewOfTheTargetIsNeverCopiedFromTheNewFolders) {
  {
    SCOPED_TRACE("a user-space view of the target inside the source, and a bind mount of it");
    TempTree tree;
    MakeWideSource(tree, "src");
    tree.MakeFolders({"src/t", "src/view", "src/bound"});
    const SlowShare view(tree / "src/t", tree / "src/view", 0);
    ASSERT_TRUE(view.mounted()) << view.reason();
    const BindMount bound(tree / "src/view", tree / "src/bound");
    ASSERT_TRUE(bound.mounted()) << bound.reason();
    const std::vector<std::string> before = tree.Folders("src");
    PasteState state = PairState(tree / "src", tree / "src/t");
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(tree.Folders("src/t/src"), before);
  }
  {
    SCOPED_TRACE("an overlay as the target whose changes land in the source");
    TempTree tree;
    MakeWideSource(tree, "src");
    tree.MakeFolders({"src/upper", "src/work", "lower", "merged"});
    const OverlayMount overlay(tree / "lower", tree / "src/upper", tree / "src/work", tree / "merged");
    ASSERT_TRUE(overlay.mounted()) << overlay.reason();
    const std::vector<std::string> before = tree.Folders("src");
    PasteState state = PairState(tree / "src", tree / "merged");
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
    EXPECT_EQ(tree.Folders("merged/src"), before);
  }
}

// A level being filled is renamed, or swapped for a link, while a pair of
// several batches is made: it is no longer where the pair puts it, so what
// follows below it is refused with one box, and nothing goes through the link.
TEST(CreationPipeline, ALevelRenamedOrSwappedMidPairGetsNothingMoreAndOneBox) {
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped for a link" : "renamed");
    TempTree tree;
    std::vector<std::string> folders = {"t", "elsewhere"};
    for (int d = 100; d < 700; ++d) folders.push_back("src/a/d" + std::to_string(d));
    for (int p = 100; p < 200; ++p) {
      for (int q = 0; q < 10; ++q) folders.push_back("src/b/p" + std::to_string(p) + "/q" + std::to_string(q));
    }
    tree.MakeFolders(folders);
    const std::vector<std::string> before = tree.Folders("src/b");
    ASSERT_GT(before.size() + 600, create::CreationPipeline::kBatchEntries);
    PasteState state = PairState(tree / "src", tree / "t");
    platform::RecordingDialogs dialogs("Branchwick_Create");
    std::size_t keptAtMove = 0;
    platform::SetAfterMakeHook([&](const std::string& name) {
      if (name != "p110") return;
      ASSERT_EQ(::rename((tree / "t/src/b").c_str(), (tree / "t/src/b.moved").c_str()), 0);
      if (swapped) tree.MakeLink("t/src/b", tree / "elsewhere");
      keptAtMove = tree.Folders("t/src/b.moved").size();
    });
    EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
    platform::SetAfterMakeHook(nullptr);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages().front().starts_with(std::string(create_message::kParentMissing) + "\r\n/src/b/"));
    EXPECT_TRUE(state.somethingFailed);
    EXPECT_LE(tree.Folders("t/src/b.moved").size(), keptAtMove + kUnderWayAtMost);
    EXPECT_LT(keptAtMove, before.size());
    EXPECT_TRUE(tree.Folders("elsewhere").empty());
    EXPECT_EQ(platform::LookUpPath(tree / "t/src/b"), swapped);
  }
}

// A folder the walk cannot read late in the walk, a refused entry early in
// the creation: the walk's message comes first, as if no folder had been
// made before the walk ended, and the rest is made.
TEST(CreationPipeline, TheWalksMessagesComeBeforeTheRefusalsOfTheCreation) {
  TempTree tree;
  MakeWideSource(tree, "s");
  // A chain whose deepest level fits below the source but not below the
  // longer target: refused as too long, first in the plan.
  const std::string target = tree / std::string(200, 't');
  std::string chain = "s/0chain";
  while ((tree / chain).size() + 256 < 4095 - 100) chain += "/" + std::string(255, 'n');
  chain += "/" + std::string(150, 'n');
  tree.MakeFolders({chain, "s/zz/inside", std::string(200, 't')});
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((tree / "s/zz").c_str(), 0), 0);
  ASSERT_EQ(::chown(target.c_str(), UnprivilegedUid(), static_cast<gid_t>(-1)), 0);
  // The first level of the chain that does not fit below the target.
  std::string tooLong = "/";
  for (std::size_t level = 0; target.size() + tooLong.size() <= 4095;) {
    level = chain.find('/', level + 1);
    tooLong = "/" + chain.substr(0, level);
  }
  const auto exit = RunUnprivileged([&] {
    PasteState state = PairState(tree / "s", target);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    if (!create::PasteStructurePair(state, dialogs)) return 1;
    const std::vector<std::string> expected = {
        std::string(create_message::kPathNotFound) + "\r\n" + tree / "s/zz/",
        std::string(create_message::kNameTooLong) + "\r\n" + tooLong,
    };
    if (dialogs.Messages() != expected) return 2;
    if (!state.somethingFailed) return 3;
    return tree.Folders(std::string(200, 't') + "/s/a59").size() == 40 ? 0 : 4;
  });
  EXPECT_EQ(exit, 0);
}

TEST(CreationPipeline, AStopDuringTheWalkLeavesTheFirstEntriesOfThePlanOnly) {
  TempTree tree;
  MakeWideSource(tree, "src");
  const std::vector<std::string> plan = PlanOf(tree / "src");
  for (const std::size_t stopAfter : {0, 20, 45}) {
    SCOPED_TRACE(stopAfter);
    const std::string target = "t" + std::to_string(stopAfter);
    tree.MakeFolders({target});
    PasteState state = PairState(tree / "src", tree / target);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    ScriptedProgress progress;
    progress.stopAfter = stopAfter;
    EXPECT_FALSE(create::PasteStructurePair(state, dialogs, &progress));
    EXPECT_TRUE(state.stopped);
    EXPECT_TRUE(dialogs.Messages().empty());
    const std::vector<std::string> made = tree.Folders(target);
    ExpectPlanPrefix(made, plan);
    EXPECT_LT(made.size(), plan.size());
    if (stopAfter == 0) {
      EXPECT_TRUE(made.empty());
    }
  }
}

TEST(CreationPipeline, AFullDiskEndsTheTargetWithOneMessageAndNoGap) {
  TempTree tree;
  MakeWideSource(tree, "src");
  const std::vector<std::string> plan = PlanOf(tree / "src");
  tree.MakeFolders({"full"});
  // Room for part of the second batch.
  SmallMount full(tree / "full", "size=4m,nr_inodes=1500");
  if (!full.mounted()) GTEST_SKIP() << full.reason();
  PasteState state = PairState(tree / "src", tree / "full");
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
  EXPECT_TRUE(state.targetEnded);
  EXPECT_TRUE(state.somethingFailed);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"112"});
  const std::vector<std::string> made = tree.Folders("full");
  EXPECT_GT(made.size(), create::CreationPipeline::kBatchEntries);
  ExpectPlanPrefix(made, plan);
}

TEST(CreationPipeline, AnUnreadableSourceMakesNothing) {
  TempTree tree;
  tree.MakeFolders({"t"});
  PasteState state = PairState(tree / "gone", tree / "t");
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_FALSE(create::PasteStructurePair(state, dialogs));
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{std::string(create_message::kPathNotFound) + "\r\n" + tree / "gone/"});
  EXPECT_TRUE(tree.Folders("t").empty());
}

}  // namespace
