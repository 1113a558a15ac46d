#include "shared/making/case_twins.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct TwinCase {
  std::vector<std::string> entries;
  std::vector<std::optional<std::size_t>> waitFor;
};

class CaseTwinsTest : public testing::TestWithParam<TwinCase> {};

TEST_P(CaseTwinsTest, EachEntryWaitsForItsLatestEarlierTwinOrTheTwinOfALevelAbove) {
  folders::CaseTwins twins;
  std::vector<std::optional<std::size_t>> waitFor;
  for (const std::string& entry : GetParam().entries) waitFor.push_back(twins.Add(entry));
  EXPECT_EQ(waitFor, GetParam().waitFor);
}

constexpr std::nullopt_t kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Plans, CaseTwinsTest,
                         testing::Values(
                             // Parents count as twins of the levels above: a child waits for its parent.
                             TwinCase{{"/a", "/a/b", "/c"}, {kNone, 0, kNone}},
                             TwinCase{{"/Z", "/Z/x", "/z", "/z/y"}, {kNone, 0, 0, 2}},
                             // A twin of a level above that came later than the own parent.
                             TwinCase{{"/A", "/A/b", "/a", "/a/B"}, {kNone, 0, 0, 2}},
                             TwinCase{{"/x", "/X", "/x"}, {kNone, 0, 1}},
                             // Full-width and accented letters are upper-cased too; other bytes stay.
                             TwinCase{{"/ａ", "/Ａ", "/é", "/É", "/\xff", "/\xff"}, {kNone, 0, kNone, 2, kNone, 4}},
                             TwinCase{{"/ab", "/a", "/a/b"}, {kNone, kNone, 1}}));

}  // namespace
