#include "shared/names/numbered_names.h"

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// A top name taken in the target, by a folder or a file, takes the first free number; what is below follows it.
TEST(NumberedUnder, NumbersTheTopNamesTakenInTheTarget) {
  TempTree tree;
  tree.MakeFolders({"t/b", "t/b (1)", "t/c (1)"});
  tree.MakeFile("t/f");
  const Texts entries = {"/a", "/a/b", "/b", "/b/x", "/b/x/y", "/c", "/f"};
  EXPECT_EQ(numbered_names::NumberedUnder(tree / "t", entries),
            (Texts{"/a", "/a/b", "/b (2)", "/b (2)/x", "/b (2)/x/y", "/c", "/f (1)"}));
}

// A target that is not there takes every name as it is.
TEST(NumberedUnder, AMissingTargetTakesTheNamesAsTheyAre) {
  TempTree tree;
  EXPECT_EQ(numbered_names::NumberedUnder(tree / "missing", {"/b", "/b/x"}), (Texts{"/b", "/b/x"}));
}

}  // namespace
