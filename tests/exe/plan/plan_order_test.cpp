#include "shared/plan_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "shared/text_order.h"
#include "tests/support/plan_test_support.h"

namespace {

using Texts = std::vector<std::string>;

// Pieces that meet every branch: case twins, the separator, characters whose
// upper case is ASCII (the dotless i, the long s), other UTF-8, a stray byte.
const Texts kPieces = {"a",        "A",        "i", "I",        "/",        "-",    "b",        "0",
                       "\xc4\xb1", "\xc5\xbf", "s", "\xc3\xa9", "\xc3\x89", "\xff", "abcdefgh", "ABCDEFGH"};

Texts RandomTexts(unsigned seed, std::size_t count, bool asciiOnly) {
  std::mt19937 random(seed);
  const std::size_t pieces = asciiOnly ? 8 : kPieces.size();
  Texts texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = "/";
    const std::size_t length = random() % 12;
    for (std::size_t j = 0; j < length; ++j) {
      const std::string& piece = kPieces[random() % pieces];
      if (!asciiOnly || piece.size() == 1 || piece[0] == 'a' || piece[0] == 'A') text += piece;
    }
    texts.push_back(text);
  }
  return texts;
}

// Paths of up to four names, each one of a few that are equal but for case,
// long ones too, so twins meet in inner names within and across the chunks.
Texts RandomTwinPaths(unsigned seed, std::size_t count) {
  std::mt19937 random(seed);
  return RandomPaths(random,
                     {"a", "A", "ab", "aB", "Ab", "AB", "b", "a-", "A-", "abcdefghijklmnopq", "ABCDEFGHIJKLMNOPQ",
                      "abcdefghIJKLMNOPq"},
                     count, 4);
}

struct SortCase {
  std::string name;
  Texts texts;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class StableSort : public testing::TestWithParam<SortCase> {};

TEST_P(StableSort, GivesThePlanOrderKeepingEqualTextsInOrder) {
  Texts expected = GetParam().texts;
  std::stable_sort(expected.begin(), expected.end(), text_order::PlanOrderLess());
  Texts sorted = GetParam().texts;
  plan_order::StableSort(sorted);
  EXPECT_EQ(sorted, expected);
}

Texts WithSortedTail(Texts head) {
  Texts tail = RandomTexts(5, 300, false);
  std::stable_sort(tail.begin(), tail.end(), text_order::PlanOrderLess());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Texts that agree, but for letter case, far beyond the first chunks.
Texts WithLongPrefix(Texts texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i].insert(0, i % 2 == 0 ? "/abcdefghABCDEFGHabcdefgh-0123" : "/ABCDEFGHabcdefghABCDEFGH-0123");
  }
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StableSort,
    testing::Values(SortCase{"ascii", RandomTexts(1, 3000, true)}, SortCase{"mixed", RandomTexts(2, 3000, false)},
                    SortCase{"long_shared_prefixes",
                             {"/abcdefghabcdefgh/x", "/ABCDEFGHabcdefgh", "/abcdefghABCDEFGH/", "/abcdefgh",
                              "/abcdefghabcdefgh", "/ABCDEFGH", "/abcdefghabcdefgh-"}},
                    SortCase{"case_twins_end_in_one_chunk", {"/ab", "/AB", "/aB", "/ab", "/Ab", "/a"}},
                    SortCase{"few_new_before_a_sorted_tail", WithSortedTail({"/z", "/\xc3\xa9", "/0"})},
                    SortCase{"beyond_three_chunks_ascii", WithLongPrefix(RandomTexts(6, 2000, true))},
                    SortCase{"beyond_three_chunks_mixed", WithLongPrefix(RandomTexts(7, 2000, false))},
                    SortCase{"already_sorted", {"/a", "/a/b", "/ab"}},
                    SortCase{"case_twins_in_inner_names", RandomTwinPaths(8, 3000)},
                    SortCase{"case_twins_with_a_subtree", {"/a/y", "/A/x", "/a", "/A", "/A/X", "/a/X"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
