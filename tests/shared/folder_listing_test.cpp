#include "shared/making/folder_listing.h"

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace {

TEST(ListSubfolders, GivesFoldersInPlanOrderAndNothingElse) {
  TempTree tree;
  tree.MakeFolders({"b", "A", "a", "a b", ".hidden", "日本", "\xff\xfe"});
  tree.MakeFile("file.txt");
  tree.MakeFile(".dotfile");
  tree.MakeLink("link-to-folder", tree / "a");
  tree.MakeLink("dangling", tree / "nowhere");
  const auto names = folders::ListSubfolders(tree.root());
  ASSERT_TRUE(names);
  // Hidden folders, files and links are left out, even a link to a folder; upper case sorts before
  // lower case.
  EXPECT_EQ(*names, (std::vector<std::string>{"A", "a", "a b", "b", "日本", "\xff\xfe"}));
}

TEST(ListSubfolders, FailsForAFolderThatCannotBeRead) {
  TempTree tree;
  EXPECT_FALSE(folders::ListSubfolders(tree / "missing"));
  tree.MakeFile("file");
  EXPECT_FALSE(folders::ListSubfolders(tree / "file"));
}

}  // namespace
