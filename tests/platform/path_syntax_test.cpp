/*
 * Runs LastComponent over a table of paths and JoinPath over pairs written out by hand, comparing
 * exact strings.
 */
#include "platform/path_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::JoinPath;
using platform::LastComponent;

struct PathCase {
  std::string path;
  std::string last;
};

// googletest finds this by argument type and prints the path for a failing case.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path; }

class LastComponentTest : public testing::TestWithParam<PathCase> {};

TEST_P(LastComponentTest, CutsAtTheLastSeparator) { EXPECT_EQ(LastComponent(GetParam().path), GetParam().last); }

INSTANTIATE_TEST_SUITE_P(Paths, LastComponentTest,
                         testing::Values(PathCase{"/a/b", "b"}, PathCase{"/a/b/", "b"}, PathCase{"/a/b///", "b"},
                                         PathCase{"/a", "a"}, PathCase{"/", ""}, PathCase{"name", "name"},
                                         PathCase{"", ""}, PathCase{"/x/\xff\xfe", "\xff\xfe"}));

TEST(JoinPath, PutsOneSeparatorBetween) {
  EXPECT_EQ(JoinPath("/home/u", "a"), "/home/u/a");
  EXPECT_EQ(JoinPath("/home/u/", "a"), "/home/u/a");
  // Separators ending the left part shrink to one, while the right part keeps its own: "/home/u//"
  // and "a/b/" give "/home/u/a/b/".
  EXPECT_EQ(JoinPath("/home/u//", "a/b/"), "/home/u/a/b/");
  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(JoinPath("", "a"), "/a");
}

}  // namespace
