#include "Make/listed_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Make/create_messages.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/make/link_swap_cases.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

const std::string kParentMissing = std::string(create_message::kParentMissing) + "\r\n";

// Each call gives a state with no numbers remembered, so names are then tried against what is on
// disk.
PasteState StateFor(const std::string& target, std::vector<std::string> entries) {
  PasteState state;
  state.currentTarget = target;
  state.structureList = std::move(entries);
  return state;
}

TEST(CreateListedFolders, TakenNamesAreNumberedAndTheirContentsFollow) {
  TempTree tree;
  tree.MakeFolders({"t/b", "t/b (1)", "t/b (2)/x"});
  tree.MakeFile("t/c");  // a file takes the name as well
  struct Case {
    std::vector<std::string> entries;
    std::vector<std::string> made;  // folders below t afterwards that were not there before
  };
  const std::vector<Case> cases = {
      {{"/b", "/b/x", "/b/x/y"}, {"/b (3)", "/b (3)/x", "/b (3)/x/y"}},
      {{"/c", "/c/x"}, {"/c (1)", "/c (1)/x"}},
      {{"/b (2)", "/b (2)/x", "/b (2)/x/q", "/b (2)/w"},
       {"/b (2) (1)", "/b (2) (1)/w", "/b (2) (1)/x", "/b (2) (1)/x/q"}},
      {{"/n", "/n/m"}, {"/n", "/n/m"}},
  };
  for (const Case& c : cases) {
    const auto before = tree.Folders("t");
    PasteState state = StateFor(tree / "t", c.entries);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(create::CreateListedFolders(state, dialogs));
    std::vector<std::string> added;
    for (const auto& folder : tree.Folders("t")) {
      if (std::find(before.begin(), before.end(), folder) == before.end()) added.push_back(folder);
    }
    EXPECT_EQ(added, c.made) << c.entries.front();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(state.structureList.empty());
    EXPECT_FALSE(state.somethingFailed);
  }
}

TEST(CreateListedFolders, ANumberedNameCoversOnlyWhatLiesBelowIt) {
  // The root's listing has several top entries; only the taken one is renamed.
  TempTree tree;
  tree.MakeFolders({"t/a"});
  PasteState state = StateFor(tree / "t", {"/a", "/a/x", "/ab", "/b", "/b/y"});
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::CreateListedFolders(state, dialogs));
  EXPECT_EQ(tree.Folders("t"), (std::vector<std::string>{"/a", "/a (1)", "/a (1)/x", "/ab", "/b", "/b/y"}));
}

TEST(CreateListedFolders, ARefusedFolderIsReportedOnceAndWhatLiesBelowIsSkipped) {
  TempTree tree;
  tree.MakeFolders({"t"});
  const std::string longName(300, 'n');
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"a missing parent", {"/gone/b", "/gone/b/x", "/gone/b/x/y"}, {kParentMissing + std::string("/gone/b")}},
      {"a name too long",
       {"/" + longName, "/" + longName + "/x"},
       {create_message::kNameTooLong + std::string("\r\n/") + longName}},
      {"in the middle",
       {"/a", "/a/gone/b", "/a/gone/b/x", "/a/gone/bc", "/c"},
       {kParentMissing + std::string("/a/gone/b"), kParentMissing + std::string("/a/gone/bc")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PasteState state = StateFor(tree / "t", c.entries);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(create::CreateListedFolders(state, dialogs));
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_TRUE(state.somethingFailed);
  }
}

TEST(CreateListedFolders, ATargetThatRefusesFoldersShowsTheCodeOnce) {
  TempTree tree;
  tree.MakeFolders({"t"});
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((tree / "t").c_str(), 0555), 0);
  const auto exit = RunUnprivileged([&] {
    PasteState state = StateFor(tree / "t", {"/b", "/b/x", "/b/x/y"});
    platform::RecordingDialogs dialogs("Branchwick_Create");
    if (!create::CreateListedFolders(state, dialogs)) return 1;
    const std::vector<std::string> expected = {"5"};
    if (dialogs.Messages() != expected) return 2;
    return state.somethingFailed ? 0 : 3;
  });
  EXPECT_EQ(exit, 0);
}

TEST(CreateListedFolders, ANumberedNameTheTargetRefusesIsReportedAndNothingGoesIntoTheTakenFolder) {
  TempTree tree;
  tree.MakeFolders({"t/b"});
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  // The taken folder is the user's own and writable; the target is not.
  ASSERT_EQ(::chown((tree / "t/b").c_str(), UnprivilegedUid(), static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod((tree / "t").c_str(), 0555), 0);
  const auto exit = RunUnprivileged([&] {
    PasteState state = StateFor(tree / "t", {"/b", "/b/x"});
    platform::RecordingDialogs dialogs("Branchwick_Create");
    create::CreateListedFolders(state, dialogs);
    const std::vector<std::string> expected = {"5"};
    if (dialogs.Messages() != expected) return 2;
    return state.somethingFailed ? 0 : 3;
  });
  EXPECT_EQ(exit, 0);
  EXPECT_EQ(tree.Folders("t"), std::vector<std::string>{"/b"});
}

TEST(CreateListedFolders, ARefusalEveryLaterEntryWouldMeetEndsTheTargetWithOneMessage) {
  TempTree tree;
  tree.MakeFolders({"ro", "full", "gone"});
  SmallMount readOnly(tree / "ro", "size=64k", true);
  if (!readOnly.mounted()) GTEST_SKIP() << readOnly.reason();
  // Room for a few folders only.
  SmallMount full(tree / "full", "size=64k,nr_inodes=4");
  ASSERT_TRUE(full.mounted()) << full.reason();
  std::vector<std::string> entries;
  for (const std::string top : {"/a", "/b", "/c", "/d"}) {
    entries.push_back(top);
    for (int i = 0; i < 30; ++i) entries.push_back(top + "/" + std::to_string(i));
  }
  struct Case {
    const char* target;
    std::string message;
  };
  const std::vector<Case> cases = {{"ro", "19"}, {"full", "112"}, {"gone", kParentMissing + std::string("/a")}};
  ASSERT_EQ(::rmdir((tree / "gone").c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    PasteState state = StateFor(tree / c.target, entries);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(create::CreateListedFolders(state, dialogs));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(state.somethingFailed);
    EXPECT_TRUE(state.targetEnded);
  }
}

TEST(CreateListedFolders, NumbersCountOnAcrossTheRunAndFillTheGapsAsBefore) {
  TempTree tree;
  tree.MakeFolders({"t/b", "t/b (1)", "t/b (3)", "t/b (5)/x"});
  PasteState state;
  state.currentTarget = tree / "t";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  for (int copy = 0; copy < 4; ++copy) {
    state.structureList = {"/b", "/b/x"};
    EXPECT_TRUE(create::CreateListedFolders(state, dialogs));
  }
  // Trying from " (1)" each time gives these names as well.
  EXPECT_EQ(tree.Folders("t"),
            (std::vector<std::string>{"/b", "/b (1)", "/b (2)", "/b (2)/x", "/b (3)", "/b (4)", "/b (4)/x", "/b (5)",
                                      "/b (5)/x", "/b (6)", "/b (6)/x", "/b (7)", "/b (7)/x"}));
  EXPECT_TRUE(dialogs.Messages().empty());
  // A number freed meanwhile is not looked at again: " (2)" counts as taken.
  ASSERT_EQ(::rmdir((tree / "t/b (2)/x").c_str()), 0);
  ASSERT_EQ(::rmdir((tree / "t/b (2)").c_str()), 0);
  state.structureList = {"/b"};
  EXPECT_TRUE(create::CreateListedFolders(state, dialogs));
  EXPECT_EQ(platform::LookUpPath(tree / "t/b (8)"), true);
}

TEST(CreateListedFolders, ALevelSwappedForALinkMidRunGetsNothingBelowIt) {
  TempTree tree;
  tree.MakeFolders({"t", "elsewhere"});
  for (const LinkSwapCase& c : LinkSwapCases()) {
    SCOPED_TRACE(c.name);
    PasteState state = StateFor(tree / "t", c.entries);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    {
      const LinkSwap swap(tree, "t", c);
      EXPECT_TRUE(create::CreateListedFolders(state, dialogs));
    }
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_TRUE(tree.Folders("elsewhere").empty());
    EXPECT_EQ(tree.Folders("t/" + std::string(c.swapped) + ".moved"), c.keptInRenamed);
  }
  EXPECT_EQ(platform::LookUpPath(tree / "t/a/z"), true);
}

TEST(CreateListedFolders, StopsAtTheNextEntryWhenAsked) {
  TempTree tree;
  tree.MakeFolders({"t"});
  PasteState state = StateFor(tree / "t", {"/a", "/a/b", "/a/c", "/d", "/e"});
  platform::RecordingDialogs dialogs("Branchwick_Create");
  ScriptedProgress progress;
  // Asked once /a/c is made: the pair ends before /d.
  progress.stopWhen = [&] { return std::filesystem::exists(tree / "t/a/c"); };
  EXPECT_TRUE(create::CreateListedFolders(state, dialogs, &progress));
  EXPECT_TRUE(state.stopped);
  EXPECT_EQ(tree.Folders("t"), (std::vector<std::string>{"/a", "/a/b", "/a/c"}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST(CheckTargetFolder, AnEmptyTargetIsRefused) {
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::CheckTargetFolder("/t", dialogs));
  EXPECT_FALSE(create::CheckTargetFolder("", dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kSelectTarget});
  PasteState state = StateFor("", {"/b"});
  EXPECT_FALSE(create::CreateListedFolders(state, dialogs));
}

}  // namespace
