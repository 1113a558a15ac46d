#include "shared/names/plan_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "shared/names/text_order.h"
#include "tests/shared/icu_plan_order.h"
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

// Japanese names and every other kind a plan meets: case twins whose upper
// case is shared (ASCII with the long s and dotless i, Greek, Georgian,
// Cherokee), full-width letters, invalid UTF-8 and doubled separators.
Texts RandomWidePaths(unsigned seed, std::size_t count) {
  std::mt19937 random(seed);
  return RandomPaths(random,
                     {"案件",
                      "見積書",
                      "令和年度_1",
                      "令和年度_10",
                      "東京支店",
                      "ａｂ",
                      "ＡＢ",
                      "Ａb",
                      "aB",
                      "ab",
                      "s",
                      "\xc5\xbf",
                      "S",
                      "i",
                      "\xc4\xb1",
                      "I",
                      "σ",
                      "ς",
                      "Σ",
                      "ა",
                      "Ა",
                      "Ꭰ",
                      "ꭰ",
                      "\xff",
                      "日本\xe3\x81",
                      "\xed\xa0\x80",
                      "",
                      "カ",
                      "ｶ",
                      "𠮷野家",
                      "Report_報告",
                      "REPORT_報告",
                      "報告書の控え_第一版_令和六年度_東京支店_営業部"},
                     count, 5);
}

// A plan of Japanese names three levels deep, shuffled, as a plan file of
// another machine's order comes.
Texts ShuffledJapanesePlan() {
  Texts texts;
  for (int a = 0; a < 12; ++a) {
    const std::string top = "/令和年度_" + std::to_string(a);
    texts.push_back(top);
    for (int b = 0; b < 12; ++b) {
      const std::string mid = top + "/案件" + std::to_string(b) + (b % 2 == 0 ? "_東京支店" : "_ＴＯＫＹＯ");
      texts.push_back(mid);
      for (int c = 0; c < 12; ++c) texts.push_back(mid + "/見積書" + std::to_string(c) + (c % 3 == 0 ? "a" : "A"));
    }
  }
  std::shuffle(texts.begin(), texts.end(), std::mt19937(9));
  return texts;
}

// Many unsorted texts and a few sorted ones after them, some equal to
// texts before them.
Texts WithShortSortedTail(Texts head) {
  Texts tail = {head[3], head[1], "/案件", "/zz", head[7]};
  std::stable_sort(tail.begin(), tail.end(), icu_plan_order::Less);
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

Texts BigMixedTexts() {
  const Texts wide = RandomWidePaths(14, 70000);
  const Texts ascii = RandomTexts(15, 66000, true);
  Texts texts;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    texts.push_back(wide[i]);
    if (i < ascii.size()) texts.push_back(ascii[i]);
  }
  return texts;
}

struct SortCase {
  std::string name;
  Texts texts;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class StableSort : public testing::TestWithParam<SortCase> {};

// Against the comparison made the plain way, ICU asked for every character.
TEST_P(StableSort, GivesThePlanOrderKeepingEqualTextsInOrder) {
  Texts expected = GetParam().texts;
  std::stable_sort(expected.begin(), expected.end(), icu_plan_order::Less);
  Texts sorted = GetParam().texts;
  plan_order::StableSort(sorted);
  EXPECT_EQ(sorted, expected);
}

Texts WithSortedTail(Texts head) {
  Texts tail = RandomTexts(5, 300, false);
  std::stable_sort(tail.begin(), tail.end(), icu_plan_order::Less);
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
                    SortCase{"case_twins_with_a_subtree", {"/a/y", "/A/x", "/a", "/A", "/A/X", "/a/X"}},
                    SortCase{"japanese_and_every_kind_of_name", RandomWidePaths(10, 20000)},
                    SortCase{"japanese_beyond_three_chunks", WithLongPrefix(RandomWidePaths(11, 3000))},
                    SortCase{"japanese_before_a_sorted_tail", WithSortedTail(RandomWidePaths(12, 50))},
                    SortCase{"shuffled_japanese_plan", ShuffledJapanesePlan()},
                    SortCase{"short_tail_after_a_long_head", WithShortSortedTail(RandomWidePaths(13, 4000))},
                    // Enough texts of each kind that their keys are made and
                    // sorted on several threads.
                    SortCase{"big_enough_to_sort_side_by_side", BigMixedTexts()},
                    SortCase{"japanese_twins_end_in_one_chunk",
                             {"/ａｂ", "/ＡＢ", "/ａＢ", "/ａｂ", "/Ａｂ", "/ａ", "/ｓ", "/\xc5\xbf", "/S", "/s"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
