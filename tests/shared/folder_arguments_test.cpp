#include "shared/send_to/folder_arguments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>

#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "tests/support/temp_tree.h"

namespace {

using folder_list_text::Entry;

constexpr char kSelect[] = "フォルダを選択して下さい。";
constexpr char kNameFailed[] = "フォルダ名の取得に失敗しました。";
constexpr char kReadOnlyHidden[] = "読み取り専用、または隠し属性になっています。\r\n";

class ParseFolderArgumentsTest : public testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFolders({"a", "b", "my data", ".hidden", "locked"});
    tree.MakeFile("file.txt");
    // With no write bit set the folder counts as read-only. If chmod fails the test ends here, as
    // the cases on refusal would then mean nothing.
    ASSERT_EQ(::chmod((tree / "locked").c_str(), 0555), 0);
  }
  TempTree tree;
};

struct Case {
  const char* name;
  std::vector<std::string> items;  // relative to the tree
  folder_arguments::ReadOnlyHidden option;
  // True when at least one folder was collected and no item stopped the run. False does not mean
  // an empty list: with a, missing, b the entry for a stays in it.
  bool result;
  std::vector<std::string> entries;  // relative to the tree
  std::vector<std::string> messages;
};

TEST_F(ParseFolderArgumentsTest, Table) {
  const auto R = folder_arguments::ReadOnlyHidden::Refuse;
  const auto C = folder_arguments::ReadOnlyHidden::Collect;
  // The slash binds tighter than the plus, so the path is joined first and the message text, which
  // ends in a line break, is then put in front of it.
  const auto refused = [&](const std::string& item) { return kReadOnlyHidden + tree / item; };
  const std::vector<Case> cases = {
      {"empty command line", {}, C, false, {}, {kSelect}},
      {"two folders in order", {"a", "b"}, C, true, {"a", "b"}, {}},
      {"a name with a space", {"my data", "b"}, C, true, {"my data", "b"}, {}},
      {"a folder and a file", {"file.txt", "a"}, C, true, {"a"}, {}},
      {"only files", {"file.txt"}, C, false, {}, {kSelect}},
      {"a folder named twice", {"a", "a"}, C, true, {"a", "a"}, {}},
      {"a missing item stops", {"a", "missing", "b"}, C, false, {"a"}, {kNameFailed}},
      {"copy keeps hidden and read-only", {".hidden", "locked"}, C, true, {".hidden", "locked"}, {}},
      {"create refuses them, showing the item",
       {".hidden", "a", "locked"},
       R,
       true,
       {"a"},
       {refused(".hidden"), refused("locked")}},
      {"every folder refused", {"locked"}, R, false, {}, {refused("locked"), kSelect}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> items;
    for (const auto& item : c.items) items.push_back(tree / item);
    std::vector<std::string> list;
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_EQ(folder_arguments::ParseFolderArguments(items, list, c.option, dialogs), c.result);
    std::vector<std::string> expected;
    for (const auto& entry : c.entries) expected.push_back(Entry(tree / entry));
    EXPECT_EQ(list, expected);
    EXPECT_EQ(dialogs.Messages(), c.messages);
  }
}

TEST_F(ParseFolderArgumentsTest, RelativeItemsAreMadeAbsoluteButShownAsGiven) {
  const std::string before = std::filesystem::current_path();
  ASSERT_EQ(::chdir(tree.root().c_str()), 0);
  std::vector<std::string> list;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  const bool result = folder_arguments::ParseFolderArguments({"a", ".hidden", "b/"}, list,
                                                             folder_arguments::ReadOnlyHidden::Refuse, dialogs);
  // The working directory belongs to the whole process, so it is restored ahead of the
  // expectations; later tests in the same run would otherwise inherit it.
  ASSERT_EQ(::chdir(before.c_str()), 0);
  EXPECT_TRUE(result);
  EXPECT_EQ(list, (std::vector<std::string>{Entry(tree / "a"), Entry(tree / "b/")}));
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{std::string(kReadOnlyHidden) + ".hidden"}));
}

// "." and ".." name the folder by its own name, so Create makes that name.
TEST_F(ParseFolderArgumentsTest, DotNamesGiveTheFoldersOwnName) {
  const std::string before = std::filesystem::current_path();
  ASSERT_EQ(::chdir((tree / "a").c_str()), 0);
  std::vector<std::string> list;
  platform::RecordingDialogs dialogs("Branchwick_Copy");
  // Seen from a: the single dot is a itself, ../b is its sibling, and the closing dot of ../my
  // data/. drops away, so each entry ends in a real folder name.
  const bool result = folder_arguments::ParseFolderArguments({".", "../b", "../my data/."}, list,
                                                             folder_arguments::ReadOnlyHidden::Collect, dialogs);
  ASSERT_EQ(::chdir(before.c_str()), 0);
  EXPECT_TRUE(result);
  EXPECT_EQ(list, (std::vector<std::string>{Entry(tree / "a"), Entry(tree / "b"), Entry(tree / "my data")}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Each item is written as the system reads it: ".." leaves the real folder
// before it (x/link -> y/z: x/link/.. is y) and a doubled separator is one.
TEST_F(ParseFolderArgumentsTest, ItemsAreWrittenAsTheSystemReadsThem) {
  tree.MakeFolders({"x", "y/z", "b/x"});
  tree.MakeLink("x/link", tree / "y/z");
  const std::string before = std::filesystem::current_path();
  ASSERT_EQ(::chdir((tree / "x").c_str()), 0);
  std::vector<std::string> list;
  platform::RecordingDialogs dialogs("Branchwick_Copy");
  // The link has to be followed before the step up. From x, link/.. goes to y/z and then up to y,
  // where shortening the text alone would give x. Likewise x/link/../z ends in y/z, while the
  // shortened x/z does not exist.
  const bool result = folder_arguments::ParseFolderArguments({"link/..", "../b//x", tree / "x/link/../z"}, list,
                                                             folder_arguments::ReadOnlyHidden::Collect, dialogs);
  ASSERT_EQ(::chdir(before.c_str()), 0);
  EXPECT_TRUE(result);
  EXPECT_EQ(list, (std::vector<std::string>{Entry(tree / "y"), Entry(tree / "b/x"), Entry(tree / "y/z")}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ParseFolderArgumentsTest, APathBeyondTheLimitCannotBeExamined) {
  std::vector<std::string> list;
  platform::RecordingDialogs dialogs("Branchwick_Copy");
  // 5000 characters exceed both the 255 bytes of a name and the 4096 bytes of a path that Linux
  // allows. The item gets the message of a missing one and is not passed over silently as a file
  // is.
  const std::string deep = tree / std::string(5000, 'x');
  EXPECT_FALSE(
      folder_arguments::ParseFolderArguments({deep}, list, folder_arguments::ReadOnlyHidden::Collect, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kNameFailed});
}

// A URI left among the items is a location this machine has no local path
// for: one message names it and says what reaches it, and nothing is taken.
TEST_F(ParseFolderArgumentsTest, ALocationWithoutALocalPathIsRefusedByName) {
  const std::string hint =
      "GNOME Files・Nemo・Caja・Thunar では GVfs の FUSE サービス（Debian・Ubuntu のパッケージ gvfs-fuse）を、"
      "Dolphin では kio-fuse（パッケージ kio-fuse）をインストールして、ログインし直すと開けるようになります。";
  for (const auto option : {folder_arguments::ReadOnlyHidden::Collect, folder_arguments::ReadOnlyHidden::Refuse}) {
    std::vector<std::string> list;
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_FALSE(
        folder_arguments::ParseFolderArguments({tree / "a", "sftp://srv/home/u/%E8%B3%87%E6%96%99", "smb://srv/b"},
                                               list, option, dialogs));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"次の場所をこのパソコンのフォルダとして開けません。\r\n"
                                                           "sftp://srv/home/u/資料\r\n" +
                                                           hint});
  }
}

TEST(CutFirstArgument, TakesItemsOffTheFrontWhole) {
  const std::vector<std::string> items = {"/home/u/hosts", "/h", "/x y"};
  // The span serves as a cursor: each cut returns the front item and shortens the span, while
  // `items` stays unchanged and must outlive it. The inner slashes and the space show that an item
  // is never split.
  std::span<const std::string> remaining(items);
  EXPECT_EQ(folder_arguments::CutFirstArgument(remaining), "/home/u/hosts");
  EXPECT_EQ(folder_arguments::CutFirstArgument(remaining), "/h");
  EXPECT_EQ(folder_arguments::CutFirstArgument(remaining), "/x y");
  EXPECT_TRUE(remaining.empty());
}

}  // namespace
