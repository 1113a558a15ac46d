/*
 * Pins down the order in which folder entries are sorted, and the upper-casing it rests on.
 * Hand-picked pairs fix the sign for the delicate cases, and a slow comparison written out name by
 * name then serves as the measure for ComparePlanOrder on generated texts. Both ways look only at
 * the sign of a result, as its size carries no meaning.
 */
#include "shared/text_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using text_order::ComparePlanOrder;

TEST(PlanOrder, ParentsComeBeforeTheirSubtreeAndTheSubtreeStaysTogether) {
  std::vector<std::string> entries = {"/b", "/ab", "/a/y", "/a", "/a/x", "/A/z", "/a-b", "/a b", "/A"};
  std::sort(entries.begin(), entries.end(), text_order::PlanOrderLess());
  // The separator ranks below the space and every other character; the twin
  // folders /A and /a each keep their own subtree directly after them.
  EXPECT_EQ(entries, (std::vector<std::string>{"/A", "/A/z", "/a", "/a/x", "/a/y", "/a b", "/a-b", "/ab", "/b"}));
}

struct OrderCase {
  std::string a;
  std::string b;
  // The expected sign of comparing a with b: -1, 0 or 1.
  int sign;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class PlanOrderCases : public testing::TestWithParam<OrderCase> {};

TEST_P(PlanOrderCases, ComparesIgnoringCase) {
  const OrderCase& c = GetParam();
  const int result = ComparePlanOrder(c.a, c.b);
  // Reduces any positive or negative result to 1 or -1 before comparing.
  EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  // Swapping the arguments must flip the sign; std::sort relies on an order that does not
  // contradict itself.
  const int reverse = ComparePlanOrder(c.b, c.a);
  EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
}

// In "/a/z" against "/a!" plain bytes would put "!" (0x21) before "/" (0x2F); the separator has to
// rank lowest to keep a subtree beside its parent.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PlanOrderCases,
    testing::Values(OrderCase{"/a", "/A", 1},  // equal but for case: by bytes, so a stable order
                    OrderCase{"/abc", "/ABD", -1}, OrderCase{"/a", "/ab", -1}, OrderCase{"/a/z", "/a!", -1},
                    OrderCase{"/ａ", "/Ｂ", -1},  // full-width letters fold too
                    OrderCase{"/ｂ", "/Ａ", 1}, OrderCase{"/é", "/Éa", -1}, OrderCase{"/x", "/x", 0},
                    OrderCase{"/\xff", "/\xfe", 1}, OrderCase{"/\xff", "/z", 1}, OrderCase{"", "/", -1},
                    // A name equal but for case decides before the names below it.
                    OrderCase{"/A/x", "/a", -1}, OrderCase{"/a/x", "/A/y", 1}, OrderCase{"/a/b", "/A/b", 1},
                    OrderCase{"/x/a/q", "/x/A/r", 1}, OrderCase{"/é/a", "/É/z", 1}, OrderCase{"/aB/z", "/Ab/a", 1},
                    // A longer name still comes after, whatever the case.
                    OrderCase{"/ab", "/A", 1}, OrderCase{"/A b", "/a", 1}, OrderCase{"/a/", "/A", 1},
                    OrderCase{"/A", "/a/", -1}));

// Cuts at each separator and keeps empty names: "/a/b" gives "", "a", "b". The empty text gives
// one name and "/" gives two, which is why "" sorts before "/".
std::vector<std::string> Names(const std::string& text) {
  std::vector<std::string> names(1);
  for (const char c : text) {
    if (c == '/') {
      names.emplace_back();
    } else {
      names.back() += c;
    }
  }
  return names;
}

// The order spelled out: name by name, each upper-cased first and then by
// its bytes; fewer names first.
int ReferenceOrder(const std::string& a, const std::string& b) {
  // For "/a/x" and "/A/y" the first names are both empty, the second both fold to "A", and then
  // the bytes put "a" after "A"; x and y are never looked at.
  const std::vector<std::string> namesA = Names(a);
  const std::vector<std::string> namesB = Names(b);
  for (std::size_t n = 0; n < namesA.size() && n < namesB.size(); ++n) {
    const int byKey = text_order::ToUpperCase(namesA[n]).compare(text_order::ToUpperCase(namesB[n]));
    if (byKey != 0) return byKey;
    const int byBytes = namesA[n].compare(namesB[n]);
    if (byBytes != 0) return byBytes;
  }
  // Reached when the shared names are all identical, so a parent comes before what lies below it.
  return namesA.size() < namesB.size() ? -1 : (namesA.size() > namesB.size() ? 1 : 0);
}

TEST(PlanOrder, AgreesWithTheOrderSpelledOutOnMixedTexts) {
  const std::vector<std::string> pieces = {"/", "a", "A", "b", "z", "Z", "-", " ", "0", "é", "É", "ａ", "Ａ", "日"};
  // The fixed seed yields the same texts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int n = 0; n < 400; ++n) {
    std::string text;
    // Zero to six pieces, so empty texts and doubled separators can turn up too.
    const int length = static_cast<int>(random() % 7);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    texts.push_back(text);
  }
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      const int result = ComparePlanOrder(a, b);
      const int expected = ReferenceOrder(a, b);
      ASSERT_EQ((result > 0) - (result < 0), (expected > 0) - (expected < 0)) << a << " vs " << b;
    }
  }
}

TEST(ToUpperCase, FoldsUnicodeAndKeepsInvalidBytes) {
  EXPECT_EQ(text_order::ToUpperCase("abc/Déjà ｖｕ"), "ABC/DÉJÀ ＶＵ");
  // 0xC3 opens a two-byte character that "z" does not complete; both stray bytes stay, and the
  // letters around them are still folded.
  EXPECT_EQ(text_order::ToUpperCase("a\xff\xc3z"), "A\xff\xc3Z");
  EXPECT_EQ(text_order::ToUpperCase("日本"), "日本");
}

TEST(EqualIgnoringCase, ComparesAfterUpperCasing) {
  EXPECT_TRUE(text_order::EqualIgnoringCase("/Home/U", "/home/u"));
  EXPECT_TRUE(text_order::EqualIgnoringCase("ｔｅｓｔ", "ＴＥＳＴ"));
  EXPECT_FALSE(text_order::EqualIgnoringCase("/a", "/a/"));
  // Invalid bytes stay distinct and are not merged into one replacement character.
  EXPECT_FALSE(text_order::EqualIgnoringCase("\xff", "\xfe"));
}

}  // namespace
