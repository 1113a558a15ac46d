#include "listed_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "privileges.h"
#include "recording_dialogs.h"
#include "temp_tree.h"

namespace {

constexpr char kParentMissing[] = "存在してないフォルダの下に新規フォルダを作成しようとしました\r\n";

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
    EXPECT_TRUE(CreateListedFolders(state, dialogs));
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
  EXPECT_TRUE(CreateListedFolders(state, dialogs));
  EXPECT_EQ(tree.Folders("t"),
            (std::vector<std::string>{"/a", "/a (1)", "/a (1)/x", "/ab", "/b", "/b/y"}));
}

TEST(CreateListedFolders, RefusalsAreReportedPerEntryAndMarkTheRun) {
  TempTree tree;
  tree.MakeFolders({"t"});
  const std::string longName(300, 'n');
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"a missing parent", {"/gone/b", "/gone/b/x"},
       {kParentMissing + std::string("/gone/b"), kParentMissing + std::string("/gone/b/x")}},
      {"a name too long", {"/" + longName, "/" + longName + "/x"},
       {"名前が長すぎます\r\n/" + longName, "名前が長すぎます\r\n/" + longName + "/x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PasteState state = StateFor(tree / "t", c.entries);
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_TRUE(CreateListedFolders(state, dialogs));
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_TRUE(state.somethingFailed);
  }
}

TEST(CreateListedFolders, ATargetThatRefusesFoldersShowsTheCodeThenTheMissingParents) {
  TempTree tree;
  tree.MakeFolders({"t"});
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((tree / "t").c_str(), 0555), 0);
  const auto exit = RunUnprivileged([&] {
    PasteState state = StateFor(tree / "t", {"/b", "/b/x", "/b/x/y"});
    platform::RecordingDialogs dialogs("Branchwick_Create");
    if (!CreateListedFolders(state, dialogs)) return 1;
    const std::vector<std::string> expected = {"5", kParentMissing + std::string("/b/x"),
                                               kParentMissing + std::string("/b/x/y")};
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
    CreateListedFolders(state, dialogs);
    const std::vector<std::string> expected = {"5", kParentMissing + std::string("/b (1)/x")};
    if (dialogs.Messages() != expected) return 2;
    return state.somethingFailed ? 0 : 3;
  });
  EXPECT_EQ(exit, 0);
  EXPECT_EQ(tree.Folders("t"), std::vector<std::string>{"/b"});
}

TEST(CreateListedFolders, AReadOnlyFileSystemShowsItsCode) {
  TempTree tree;
  tree.MakeFolders({"t"});
  SmallMount mount(tree / "t", "size=64k", true);
  if (!mount.mounted()) GTEST_SKIP() << mount.reason();
  PasteState state = StateFor(tree / "t", {"/b", "/b/x"});
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(CreateListedFolders(state, dialogs));
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"19", kParentMissing + std::string("/b/x")}));
}

TEST(CheckTargetFolder, AnEmptyTargetIsRefused) {
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(CheckTargetFolder("/t", dialogs));
  EXPECT_FALSE(CheckTargetFolder("", dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"コピー先フォルダを選択して下さい。"});
  PasteState state = StateFor("", {"/b"});
  EXPECT_FALSE(CreateListedFolders(state, dialogs));
}

}  // namespace
