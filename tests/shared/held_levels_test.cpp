#include "shared/making/held_levels.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/temp_tree.h"

namespace {

using namespace platform::creation_code;

TEST(LevelNames, EmptyLevelsReadAsNone) {
  EXPECT_EQ(folders::LevelNames("/a//b/"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(folders::LevelNames("/a"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(folders::LevelNames("").empty());
  EXPECT_TRUE(folders::LevelNames("/").empty());
}

// Each entry is made in the folder its levels reach below the held base.
TEST(HoldThrough, MakesEachLevelBelowItsHeldParent) {
  TempTree tree;
  tree.MakeFolders({"base", "elsewhere"});
  tree.MakeLink("base/link", tree / "elsewhere");
  const platform::HeldFolder base = platform::HeldFolder::Named(tree / "base/");
  // Holds every level but the last and makes the last one there: "/a/b/e" gives a, b, e, so a and
  // b are held and e is made in b. It needs at least one name, because names.back() on an empty
  // list is undefined.
  const auto make = [&](const std::string& relative) {
    const std::vector<std::string> names = folders::LevelNames(relative);
    // A single name has no levels in between, so it is made directly in the base.
    if (names.size() == 1) return base.MakeBelow(names.back());
    return folders::HoldThrough(base, names, 0, names.size() - 1).MakeBelow(names.back());
  };
  struct Case {
    std::string relative;
    int code;
  };
  const std::vector<Case> cases = {
      {"/a", kCreated},           {"/a/b", kCreated},         {"/a//c", kCreated},
      {"/d", kCreated},           {"/a/b/e", kCreated},       {"/a", kAlreadyExists},
      {"/gone/x", kPathNotFound}, {"/link/x", kPathNotFound}, {"/a/../x", kBadName},
  };
  for (const Case& c : cases) EXPECT_EQ(make(c.relative).code, c.code) << c.relative;
  EXPECT_EQ(tree.Folders("base"), (std::vector<std::string>{"/a", "/a/b", "/a/b/e", "/a/c", "/d"}));
  // Shows that "/link/x" was refused rather than made at the link's target.
  EXPECT_TRUE(tree.Folders("elsewhere").empty());
}

TEST(HoldThrough, ABaseThatCannotBeHeldRefusesWithItsCode) {
  TempTree tree;
  tree.MakeFile("file");
  EXPECT_EQ(platform::HeldFolder::Named(tree / "missing").MakeBelow("a").code, kPathNotFound);
  const platform::HeldFolder file = platform::HeldFolder::Named(tree / "file");
  // The base here is a plain file. Its failure passes through HoldThrough and is still the code
  // MakeBelow gives.
  EXPECT_EQ(folders::HoldThrough(file, {"a", "b"}, 0, 1).MakeBelow("b").code, kPathNotFound);
}

// A held level is still in place only while its planned path reaches it:
// renamed away (out of the base or within it), or swapped for a link, it is not.
TEST(StillReached, OnlyWhileThePlannedPathReachesTheHeldFolder) {
  struct Case {
    const char* name;
    const char* renamed;  // renamed to "moved" beside the base, or within it
    const char* to;
    bool linked;  // a link to the moved folder takes its place
    bool reached;
  };
  const std::vector<Case> cases = {
      {"in place", nullptr, nullptr, false, true},
      {"top moved out", "base/a", "moved", false, false},
      {"level moved out", "base/a/b", "moved", false, false},
      {"top renamed", "base/a", "base/c", false, false},
      {"top swapped for a link", "base/a", "moved", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.MakeFolders({"base/a/b"});
    const platform::HeldFolder base = platform::HeldFolder::Named(tree / "base");
    const std::vector<std::string> names = {"a", "b"};
    const platform::HeldFolder held = folders::HoldThrough(base, names, 0, 2);
    if (c.renamed != nullptr) {
      ASSERT_EQ(::rename((tree / c.renamed).c_str(), (tree / c.to).c_str()), 0);
      if (c.linked) tree.MakeLink(c.renamed, tree / c.to);
    }
    EXPECT_EQ(folders::StillReached(base, names, 0, 2, held), c.reached);
  }
}

}  // namespace
