// Filling in what is missing, in both programs that make folders: Branchwick's
// 不足分だけ作成 and Create's paste of a copied plan with fillInExisting. A
// planned folder found existing as a folder is entered; a file or a link in
// its place is met as each program meets a taken name without the option.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EXE/plan/branchwick_messages.h"
#include "Make/create_messages.h"
#include "shared/making/filled_in.h"
#include "shared/making/stopped_creation.h"
#include "tests/make/link_swap_cases.h"
#include "tests/support/both_engines.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

const std::string kCrLf = "\r\n";

std::string Counted(std::size_t made, std::size_t found) { return filled_in::SucceededMessage({made, found}); }

Texts FillInWithBranchwick(const TempTree& tree, const Texts& plan) {
  return MadeByBranchwick(tree / "out", plan, true);
}

Texts FillInWithCreate(const TempTree& tree, const Texts& plan, bool fillIn = true) {
  return MadeByCreate(tree / "out", plan, fillIn);
}

struct Outcome {
  Texts folders;  // below out afterwards, links not followed
  Texts messages;
};

struct FillInCase {
  const char* name;
  std::function<void(const TempTree&)> before;  // what exists below the tree
  Texts plan;
  Outcome branchwick;
  Outcome create;
};

std::vector<FillInCase> FillInCases() {
  const std::string exists = std::string(branchwick_message::kAlreadyExists) + kCrLf;
  const Texts nested = {"/a", "/a/b", "/a/b/x", "/a/c", "/a/c/d", "/a/e"};
  const Texts nestedAfter = {"/a", "/a/b", "/a/b/x", "/a/c", "/a/c/d", "/a/e"};
  return {
      {"nothing exists",
       [](const TempTree& tree) { tree.MakeFolders({"out"}); },
       {"/a", "/a/b"},
       {{"/a", "/a/b"}, {Counted(2, 0)}},
       {{"/a", "/a/b"}, {Counted(2, 0)}}},
      {"the top exists",
       [](const TempTree& tree) { tree.MakeFolders({"out/a"}); },
       {"/a", "/a/b"},
       {{"/a", "/a/b"}, {Counted(1, 1)}},
       {{"/a", "/a/b"}, {Counted(1, 1)}}},
      {"the top and some children exist",
       [](const TempTree& tree) {
         tree.MakeFolders({"out/a/b", "out/a/c/d"});
       },
       nested,
       {nestedAfter, {Counted(2, 4)}},
       {nestedAfter, {Counted(2, 4)}}},
      {"everything exists",
       [](const TempTree& tree) { tree.MakeFolders({"out/a/b"}); },
       {"/a", "/a/b"},
       {{"/a", "/a/b"}, {Counted(0, 2)}},
       {{"/a", "/a/b"}, {Counted(0, 2)}}},
      // Branchwick refuses a taken name; Create numbers past it, as without the option.
      {"a file in a folder's place",
       [](const TempTree& tree) {
         tree.MakeFolders({"out"});
         tree.MakeFile("out/a");
       },
       {"/a", "/a/b"},
       {{}, {exists + "/a"}},
       {{"/a (1)", "/a (1)/b"}, {Counted(2, 0)}}},
      {"a file below an existing folder",
       [](const TempTree& tree) {
         tree.MakeFolders({"out/a"});
         tree.MakeFile("out/a/b");
       },
       {"/a", "/a/b", "/a/c"},
       {{"/a"}, {exists + "/a/b"}},
       {{"/a", "/a/b (1)", "/a/c"}, {Counted(2, 1)}}},
      // The link is never followed: nothing goes into the folder it points at.
      {"a link to a folder in a folder's place",
       [](const TempTree& tree) {
         tree.MakeFolders({"out", "elsewhere"});
         tree.MakeLink("out/a", tree / "elsewhere");
       },
       {"/a", "/a/b"},
       {{}, {exists + "/a"}},
       {{"/a (1)", "/a (1)/b"}, {Counted(2, 0)}}},
      // On a file system that tells case apart, A is another name: a is made beside it.
      {"a case twin",
       [](const TempTree& tree) { tree.MakeFolders({"out/A/old"}); },
       {"/a", "/a/b"},
       {{"/A", "/A/old", "/a", "/a/b"}, {Counted(2, 0)}},
       {{"/A", "/A/old", "/a", "/a/b"}, {Counted(2, 0)}}},
  };
}

TEST(FillIn, EntersExistingFoldersAndMakesWhatIsMissing) {
  for (const FillInCase& c : FillInCases()) {
    SCOPED_TRACE(c.name);
    {
      SCOPED_TRACE("Branchwick");
      TempTree tree;
      c.before(tree);
      EXPECT_EQ(FillInWithBranchwick(tree, c.plan), c.branchwick.messages);
      EXPECT_EQ(tree.Folders("out"), c.branchwick.folders);
      EXPECT_EQ(tree.Folders("elsewhere"), Texts{});
    }
    {
      SCOPED_TRACE("Create");
      TempTree tree;
      c.before(tree);
      EXPECT_EQ(FillInWithCreate(tree, c.plan), c.create.messages);
      EXPECT_EQ(tree.Folders("out"), c.create.folders);
      EXPECT_EQ(tree.Folders("elsewhere"), Texts{});
    }
  }
}

// Many folders at once, made side by side: every existing top is entered,
// every missing sub-folder made, and the counts add up.
TEST(FillIn, ALargePlanIsFilledInSideBySide) {
  constexpr int kTops = 300;
  Texts existing;
  Texts plan;
  for (int i = 0; i < kTops; ++i) {
    const std::string top = "/t" + std::to_string(1000 + i);
    existing.push_back("out" + top);
    plan.push_back(top);
    plan.push_back(top + "/new");
  }
  Texts expected = plan;
  std::sort(expected.begin(), expected.end());
  for (const bool branchwick : {true, false}) {
    SCOPED_TRACE(branchwick ? "Branchwick" : "Create");
    TempTree tree;
    tree.MakeFolders(existing);
    const Texts messages = branchwick ? FillInWithBranchwick(tree, plan) : FillInWithCreate(tree, plan);
    EXPECT_EQ(messages, Texts{Counted(kTops, kTops)});
    EXPECT_EQ(tree.Folders("out"), expected);
  }
}

// A stop in the middle counts only the folders made, and takes back none
// that was there before: the existing folders stay, empty as they were.
TEST(FillIn, AStopCountsTheFoldersMadeAndKeepsThoseFound) {
  constexpr int kTops = 300;
  Texts existing;
  Texts plan;
  for (int i = 0; i < kTops; ++i) {
    const std::string top = "/t" + std::to_string(1000 + i);
    existing.push_back("out" + top);
    plan.push_back(top);
    plan.push_back(top + "/new");
  }
  for (const bool branchwick : {true, false}) {
    SCOPED_TRACE(branchwick ? "Branchwick" : "Create");
    TempTree tree;
    tree.MakeFolders(existing);
    ScriptedProgress progress;
    progress.stopWhen = [&] { return std::filesystem::exists(tree / "out/t1150/new"); };
    const Texts messages = branchwick ? MadeByBranchwick(tree / "out", plan, true, &progress)
                                      : MadeByCreate(tree / "out", plan, true, &progress);
    const Texts folders = tree.Folders("out");
    // What workers made past the entry the stop was seen at is taken back, so
    // on a busy machine nothing new may stay: the count says what did.
    const std::size_t made = folders.size() - kTops;
    EXPECT_LT(made, static_cast<std::size_t>(kTops));
    EXPECT_EQ(messages, Texts{stopped_creation::StoppedMessage({{tree / "out", made}})});
    for (const std::string& top : existing) EXPECT_TRUE(std::filesystem::is_directory(tree / top)) << top;
  }
}

// On a share that ignores case the twin is the same folder: A is entered where a stands.
TEST(FillIn, OnAShareThatIgnoresCaseATwinIsEntered) {
  for (const bool branchwick : {true, false}) {
    SCOPED_TRACE(branchwick ? "Branchwick" : "Create");
    TempTree tree;
    tree.MakeFolders({"backing/out/a/old", "mount"});
    const SlowShare share(tree / "backing", tree / "mount", 500, true);
    ASSERT_TRUE(share.mounted()) << share.reason();
    const Texts plan = {"/A", "/A/b"};
    const Texts messages =
        branchwick ? MadeByBranchwick(tree / "mount/out", plan, true) : MadeByCreate(tree / "mount/out", plan, true);
    EXPECT_EQ(messages, Texts{Counted(1, 1)});
    EXPECT_EQ(tree.Folders("backing/out"), (Texts{"/a", "/a/b", "/a/old"}));
  }
}

// The message with counts: the success, CR LF, the two counts.
TEST(FillIn, TheMessageCountsWhatWasMadeAndWhatWasThere) {
  EXPECT_EQ(Counted(3, 5), "作成に成功しました。\r\n作成したフォルダ: 3 個、既にあったフォルダ: 5 個");
  EXPECT_EQ(Counted(0, 0), "作成に成功しました。\r\n作成したフォルダ: 0 個、既にあったフォルダ: 0 個");
}

// Without the option both programs meet an existing folder as before.
TEST(FillIn, WithoutTheOptionAnExistingFolderIsMetAsBefore) {
  TempTree tree;
  tree.MakeFolders({"out/a"});
  EXPECT_EQ(FillInWithCreate(tree, {"/a", "/a/b"}, false), Texts{create_message::kCreated});
  EXPECT_EQ(tree.Folders("out"), (Texts{"/a", "/a (1)", "/a (1)/b"}));
  EXPECT_EQ(MadeByBranchwick(tree / "out", {"/a", "/a/b"}),
            Texts{std::string(branchwick_message::kAlreadyExists) + kCrLf + "/a"});
  EXPECT_EQ(tree.Folders("out"), (Texts{"/a", "/a (1)", "/a (1)/b"}));
}

// A level swapped for a link mid-run, right after a given folder is made.
// Entered already (held), nothing more goes into it; found existing but
// swapped before it is entered, it is no folder. Nothing goes through the link.
struct SwapCase {
  const char* name;
  Texts existing;  // below out
  LinkSwapCase swap;
  Outcome branchwick;
  Outcome create;
};

TEST(FillIn, ALinkSwappedInMidRunIsNeverFollowed) {
  const std::string parentMissing = std::string(create_message::kParentMissing) + kCrLf;
  const std::string exists = std::string(branchwick_message::kAlreadyExists) + kCrLf;
  const std::vector<SwapCase> cases = {
      {"an entered level",
       {"out/b"},
       {"entered", {"/b", "/b/d", "/b/e", "/b/e/f"}, "d", "b", {}, {}},
       {{"/b.moved", "/b.moved/d"}, {branchwick_message::kParentMissing}},
       {{"/b.moved", "/b.moved/d"}, {parentMissing + "/b/e"}}},
      {"a level found existing, swapped before it is entered",
       {"out/b/d"},
       {"swapped first", {"/0", "/b", "/b/d", "/b/e"}, "0", "b", {}, {}},
       {{"/0", "/b.moved", "/b.moved/d"}, {exists + "/b"}},
       {{"/0", "/b (1)", "/b (1)/d", "/b (1)/e", "/b.moved", "/b.moved/d"}, {Counted(4, 0)}}},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool branchwick : {true, false}) {
      SCOPED_TRACE(branchwick ? "Branchwick" : "Create");
      TempTree tree;
      tree.MakeFolders({"out", "elsewhere"});
      tree.MakeFolders(c.existing);
      Texts messages;
      {
        const LinkSwap swap(tree, "out", c.swap);
        messages = branchwick ? FillInWithBranchwick(tree, c.swap.entries) : FillInWithCreate(tree, c.swap.entries);
      }
      const Outcome& expected = branchwick ? c.branchwick : c.create;
      EXPECT_EQ(messages, expected.messages);
      EXPECT_EQ(tree.Folders("out"), expected.folders);
      EXPECT_EQ(tree.Folders("elsewhere"), Texts{});
    }
  }
}

}  // namespace
