/*
 * Creates folders by relative path through one maker bound to a base folder, and checks the result
 * code of each request and then the folders really on disk. Requests build on earlier ones, so the
 * order of the table matters. A base that cannot be used shows up only in the codes of later
 * requests.
 */
#include "shared/folder_tree_maker.h"

#include <gtest/gtest.h>

#include "platform/path_syntax.h"
#include "tests/support/temp_tree.h"

namespace {

using namespace platform::creation_code;

TEST(FolderTreeMaker, MakesEachLevelBelowItsHeldParent) {
  TempTree tree;
  tree.MakeFolders({"base", "elsewhere"});
  // A link to a folder outside the base, to show that a level which is a link is not followed.
  tree.MakeLink("base/link", tree / "elsewhere");
  folders::FolderTreeMaker maker(tree / "base/");
  struct Case {
    std::string relative;
    int code;
  };
  // The second "/a" exists because the first row made it, and "/a//c" lands in that same folder. A
  // missing parent and a link as parent give the same code. The empty path names the base itself,
  // which already exists.
  const std::vector<Case> cases = {
      {"/a", kCreated},
      {"/a/b", kCreated},
      {"/a//c", kCreated},
      {"/d", kCreated},
      {"/a/b/e", kCreated},
      {"/a", kAlreadyExists},
      {"/gone/x", kPathNotFound},
      {"/link/x", kPathNotFound},
      {"/a/../x", kBadName},
      {"", kAlreadyExists},
      {"/" + std::string(300, 'n'), kNameTooLong},
      {"/" + std::string(platform::kPathLimit, 'n'), kNameTooLong},
  };
  for (const Case& c : cases) EXPECT_EQ(maker.Make(c.relative).code, c.code) << c.relative;
  EXPECT_EQ(tree.Folders("base"), (std::vector<std::string>{"/a", "/a/b", "/a/b/e", "/a/c", "/d"}));
  // Had "/link/x" gone through the link, x would be here.
  EXPECT_TRUE(tree.Folders("elsewhere").empty());
}

TEST(FolderTreeMaker, ABaseThatCannotBeHeldRefusesEveryEntryWithItsCode) {
  TempTree tree;
  tree.MakeFile("file");
  folders::FolderTreeMaker missing(tree / "missing");
  EXPECT_EQ(missing.Make("/a").code, kPathNotFound);
  folders::FolderTreeMaker file(tree / "file");
  EXPECT_EQ(file.Make("/a/b").code, kPathNotFound);
}

}  // namespace
