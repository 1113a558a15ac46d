#include "shared/making/path_routines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "tests/support/temp_tree.h"

namespace {

struct DigitsCase {
  int value;
  // Without leading zeros. The value 0 gives "1", the same digits as the value 1, so the two rows
  // share their answers below.
  std::string digits;
  // True when the fifth digit from the right is 1: 48 gives 110000 and true, 32 gives 100000 and
  // false.
  bool folder;
  // True when either of the last two digits is 1: 22 gives 10110 and true, 20 gives 10100 and
  // false.
  bool readOnlyOrHidden;
};

// gtest finds this by the argument's namespace, so it must stay beside DigitsCase; without it a
// failure would show the struct as raw bytes.
void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.value; }

class AttributeDigitsTest : public testing::TestWithParam<DigitsCase> {};

TEST_P(AttributeDigitsTest, WritesBinaryAndAnswersBothTests) {
  const DigitsCase& c = GetParam();
  const auto digits = path::AttributeDigits(c.value);
  // Fatal on purpose: the lines below dereference the result, which holds nothing when the
  // conversion fails.
  ASSERT_TRUE(digits);
  EXPECT_EQ(*digits, c.digits);
  EXPECT_EQ(path::IsFolderDigits(*digits), c.folder);
  EXPECT_EQ(path::IsReadOnlyOrHiddenDigits(*digits), c.readOnlyOrHidden);
}

INSTANTIATE_TEST_SUITE_P(Values, AttributeDigitsTest,
                         testing::Values(DigitsCase{0, "1", false, true}, DigitsCase{1, "1", false, true},
                                         DigitsCase{2, "10", false, true}, DigitsCase{16, "10000", true, false},
                                         DigitsCase{17, "10001", true, true}, DigitsCase{18, "10010", true, true},
                                         DigitsCase{20, "10100", true, false}, DigitsCase{22, "10110", true, true},
                                         DigitsCase{32, "100000", false, false}, DigitsCase{48, "110000", true, false},
                                         DigitsCase{32767, "111111111111111", true, true}));

// The highest value with digits is 32767, fifteen ones; 32768 would need a sixteenth digit and
// gives no result, as does a negative value.
TEST(AttributeDigits, FailsOutsideSixteenBits) {
  EXPECT_FALSE(path::AttributeDigits(32768));
  EXPECT_FALSE(path::AttributeDigits(65536));
  EXPECT_FALSE(path::AttributeDigits(-1));
}

struct SplitCase {
  std::string text;
  // What stands before the last separator, so it is empty for a folder directly under the root:
  // "/a" splits into "" and "/a".
  std::string parent;
  // Keeps its leading separator but loses trailing ones: "/home/u/src///" gives "/src".
  std::string last;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.text; }

class SplitLastComponentTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLastComponentTest, CutsAtTheLastSeparator) {
  const SplitCase& c = GetParam();
  // Both outputs start with a marker, because a text without a separator must leave them
  // untouched; the rows for "abc" and "" expect the marker back.
  std::string parent = "unchanged";
  std::string last = "unchanged";
  path::SplitLastComponent(c.text, parent, last);
  EXPECT_EQ(parent, c.parent) << c.text;
  EXPECT_EQ(last, c.last) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitLastComponentTest,
                         testing::Values(SplitCase{"/home/u/a/b", "/home/u/a", "/b"}, SplitCase{"/a/b/c", "/a/b", "/c"},
                                         SplitCase{"/a", "", "/a"}, SplitCase{"/", "", "/"},
                                         SplitCase{"/home/u/src/", "/home/u", "/src"},
                                         SplitCase{"/home/u/src///", "/home/u", "/src"},
                                         SplitCase{"abc", "unchanged", "unchanged"},
                                         SplitCase{"", "unchanged", "unchanged"}, SplitCase{"/a b/c d", "/a b", "/c d"},
                                         SplitCase{"/x/\xff\xfe", "/x", "/\xff\xfe"}));

struct BelowCase {
  std::string entry;
  std::string top;
  // A shared prefix is not enough, as the level must end there too: "/a/b" is below "/a", while
  // "/ab" and "/a b" are not. An empty top has "/a" below it.
  bool sameOrBelow;
};

void PrintTo(const BelowCase& c, std::ostream* os) { *os << c.entry << " under " << c.top; }

class IsSameOrBelowTest : public testing::TestWithParam<BelowCase> {};

TEST_P(IsSameOrBelowTest, ComparesWholeLevels) {
  EXPECT_EQ(path::IsSameOrBelow(GetParam().entry, GetParam().top), GetParam().sameOrBelow);
}

INSTANTIATE_TEST_SUITE_P(Entries, IsSameOrBelowTest,
                         testing::Values(BelowCase{"/a", "/a", true}, BelowCase{"/a/b", "/a", true},
                                         BelowCase{"/a/b/c", "/a", true}, BelowCase{"/ab", "/a", false},
                                         BelowCase{"/a b", "/a", false}, BelowCase{"/b", "/a", false},
                                         BelowCase{"/a", "/a/b", false}, BelowCase{"", "/a", false},
                                         BelowCase{"/a", "", true}, BelowCase{"/x/\xff", "/x", true}));

struct FolderAttributesCase {
  int attributes;
  bool folder;
};

void PrintTo(const FolderAttributesCase& c, std::ostream* os) { *os << c.attributes; }

class IsFolderAttributesTest : public testing::TestWithParam<FolderAttributesCase> {};

TEST_P(IsFolderAttributesTest, NeedsTheDirectoryBit) {
  EXPECT_EQ(path::IsFolderAttributes(GetParam().attributes), GetParam().folder);
}

// Values past fifteen bits have no digits and so name no folder.
INSTANTIATE_TEST_SUITE_P(Values, IsFolderAttributesTest,
                         testing::Values(FolderAttributesCase{0, false}, FolderAttributesCase{15, false},
                                         FolderAttributesCase{16, true}, FolderAttributesCase{17, true},
                                         FolderAttributesCase{18, true}, FolderAttributesCase{32, false},
                                         FolderAttributesCase{33, false}, FolderAttributesCase{48, true},
                                         FolderAttributesCase{32767, true}, FolderAttributesCase{32768, false},
                                         FolderAttributesCase{65552, false}, FolderAttributesCase{-1, false}));

// Runs each test with the tree as working directory, so relative paths resolve inside it. The
// working directory belongs to the whole process, hence the way back in TearDown.
class ExpandLongPathTest : public testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    // Saved before the change of directory, since TearDown needs it even when the rest of SetUp
    // fails.
    saved_ = buffer;
    ASSERT_EQ(::chdir(tree_.root().c_str()), 0);
  }
  // Runs before the members are destroyed, so the process has left the tree by the time tree_
  // goes.
  void TearDown() override { ASSERT_EQ(::chdir(saved_.c_str()), 0); }

  TempTree tree_;
  std::string saved_;
};

TEST_F(ExpandLongPathTest, MakesAnExistingRelativePathAbsolute) {
  tree_.MakeFolders({"data/2003"});
  EXPECT_EQ(path::ExpandLongPath("data/2003"), tree_.root() + "/data/2003");
}

struct DotCase {
  std::string path;      // relative to the tree unless it begins with "/"
  std::string expected;  // relative to the tree
};

void PrintTo(const DotCase& c, std::ostream* os) { *os << c.path; }

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second testing::Test base.
class ExpandLongPathDotNames : public ExpandLongPathTest, public testing::WithParamInterface<DotCase> {};

// Without links on the way "." and ".." come out as by the text, so the last
// name is the folder's own.
TEST_P(ExpandLongPathDotNames, GiveTheFoldersOwnName) {
  tree_.MakeFolders({"data/2003", "y"});
  const DotCase& c = GetParam();
  const std::string path = c.path.starts_with('/') ? tree_.root() + c.path : c.path;
  EXPECT_EQ(path::ExpandLongPath(path), tree_.root() + c.expected) << path;
}

// A trailing separator survives the expansion: "data/2003/.." gives "/data", but "data/2003/../"
// gives "/data/". An empty expectation stands for the root itself.
INSTANTIATE_TEST_SUITE_P(Paths, ExpandLongPathDotNames,
                         testing::Values(DotCase{".", ""}, DotCase{"./", "/"}, DotCase{"./data", "/data"},
                                         DotCase{"data/../data", "/data"}, DotCase{"data/2003/..", "/data"},
                                         DotCase{"data/2003/../", "/data/"}, DotCase{"data/../y", "/y"},
                                         DotCase{"/data/./2003", "/data/2003"}, DotCase{"/data/2003/..", "/data"},
                                         DotCase{"/data/./.", "/data"}, DotCase{"data/2003/../..", ""}));

TEST_F(ExpandLongPathTest, ResolvesDotNamesUpToTheRootAndStaysThere) {
  EXPECT_EQ(path::ExpandLongPath("/.."), "/");
  EXPECT_EQ(path::ExpandLongPath("/../.."), "/");
  EXPECT_EQ(path::ExpandLongPath("/."), "/");
  EXPECT_EQ(path::ExpandLongPath("/"), "/");
  // One "../" for each separator in the root's path: a root such as /tmp/t has two, so "../../"
  // climbs from it to "/". The second check goes one step further up and must stay there.
  std::string up;
  for (const char c : tree_.root()) {
    if (c == '/') up += "../";
  }
  EXPECT_EQ(path::ExpandLongPath(up), "/");
  EXPECT_EQ(path::ExpandLongPath(up + ".."), "/");
}

// ".." goes up from the folder the path before it really is, as the system
// goes: with x/link -> y/z, x/link/.. is y. Links elsewhere stay as named.
TEST_F(ExpandLongPathTest, DotDotLeavesTheRealFolderBeforeIt) {
  // y/v exists and x/v does not, so x/link/../v leads to a folder only when the link is followed
  // before going up; cutting the text would give x/v.
  tree_.MakeFolders({"x", "y/z/w", "y/v"});
  tree_.MakeLink("x/link", tree_ / "y/z");
  tree_.MakeLink("top", tree_ / "x");
  struct Case {
    std::string path;      // relative to the tree unless it begins with "/"
    std::string expected;  // relative to the tree
  };
  // A link is replaced by its target only when a ".." follows it: top/link/w keeps both link
  // names, while x/link/w/../.. climbs from y/z/w over y/z to y.
  const std::vector<Case> cases = {
      {"x/link/..", "/y"},         {"x/link/../", "/y/"}, {"/x/link/..", "/y"},  {"x/link/../v", "/y/v"},
      {"x/link/w/../..", "/y"},    {"x/link/./..", "/y"}, {"top/link/..", "/y"}, {"top/link/w", "/top/link/w"},
      {"top/./link", "/top/link"}, {"top/..", ""},        {"x/link", "/x/link"}, {"x//link/../v", "/y/v"},
  };
  for (const Case& c : cases) {
    const std::string path = c.path.starts_with('/') ? tree_.root() + c.path : c.path;
    EXPECT_EQ(path::ExpandLongPath(path), tree_.root() + c.expected) << path;
  }
}

TEST_F(ExpandLongPathTest, KeepsMissingPathsWithDotNames) {
  tree_.MakeFolders({"a"});
  // By the text this would be "a", which exists, but the system cannot go through a missing
  // folder, so the path comes back as given.
  EXPECT_EQ(path::ExpandLongPath("missing/../a"), "missing/../a");
  EXPECT_EQ(path::ExpandLongPath(tree_ / "missing/.."), tree_ / "missing/..");
}

// The system reads a doubled separator as one: b//x is b/x.
TEST_F(ExpandLongPathTest, WritesDoubledSeparatorsOnce) {
  tree_.MakeFolders({"b/x"});
  EXPECT_EQ(path::ExpandLongPath("b//x"), tree_ / "b/x");
  EXPECT_EQ(path::ExpandLongPath("b//x//"), tree_ / "b/x/");
  // The division binds first, so this puts a second separator in front of the absolute path and
  // checks the doubling at the start as well.
  EXPECT_EQ(path::ExpandLongPath("/" + tree_ / "b///x"), tree_ / "b/x");
  EXPECT_EQ(path::ExpandLongPath("//"), "/");
}

TEST_F(ExpandLongPathTest, KeepsAbsoluteAndMissingPaths) {
  tree_.MakeFolders({"a"});
  tree_.MakeLink("link", tree_ / "a");
  EXPECT_EQ(path::ExpandLongPath(tree_ / "a"), tree_ / "a");
  // A link in last place keeps its own name and is not replaced by its target.
  EXPECT_EQ(path::ExpandLongPath(tree_ / "link"), tree_ / "link");
  EXPECT_EQ(path::ExpandLongPath("missing/x"), "missing/x");
  EXPECT_EQ(path::ExpandLongPath(""), "");
}

TEST_F(ExpandLongPathTest, GivesTheEmptyTextWhenTheLongFormPassesThePathLimit) {
  // A relative path of 4080 bytes that exists: its absolute form passes 4095.
  std::string relative;
  // Each level is made from inside the one before, so no call is handed more than one name, even
  // where the absolute path is already too long. Twenty names of 200 bytes with 19 separators make
  // 4019; the last round has room for 4080 - 4019 - 1 = 60, which lands exactly on 4080.
  while (relative.size() < 4080) {
    const size_t room = 4080 - relative.size() - (relative.empty() ? 0 : 1);
    const std::string level(std::min<size_t>(200, room), 'd');
    ASSERT_EQ(::mkdir(level.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(level.c_str()), 0);
    relative += (relative.empty() ? "" : "/") + level;
  }
  ASSERT_EQ(relative.size(), 4080u);
  // The relative path starts at the root, so it names the folders only from there. On its own it
  // fits the limit; the root and one separator need to add just 16 bytes to pass it.
  ASSERT_EQ(::chdir(tree_.root().c_str()), 0);
  EXPECT_EQ(path::ExpandLongPath(relative), "");
}

}  // namespace
