#include "text_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using text_order::ComparePlanOrder;

TEST(PlanOrder, ParentsComeBeforeTheirSubtreeAndTheSubtreeStaysTogether) {
  std::vector<std::string> entries = {"/b", "/ab", "/a/y", "/a", "/a/x", "/A/z", "/a-b", "/a b"};
  std::sort(entries.begin(), entries.end(), text_order::PlanOrderLess());
  // The separator ranks below the space and every other character.
  EXPECT_EQ(entries, (std::vector<std::string>{"/a", "/a/x", "/a/y", "/A/z", "/a b", "/a-b", "/ab", "/b"}));
}

struct OrderCase {
  std::string a;
  std::string b;
  int sign;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class PlanOrderCases : public testing::TestWithParam<OrderCase> {};

TEST_P(PlanOrderCases, ComparesIgnoringCase) {
  const OrderCase& c = GetParam();
  const int result = ComparePlanOrder(c.a, c.b);
  EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  const int reverse = ComparePlanOrder(c.b, c.a);
  EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PlanOrderCases,
    testing::Values(OrderCase{"/a", "/A", 1},  // equal but for case: by bytes, so a stable order
                    OrderCase{"/abc", "/ABD", -1}, OrderCase{"/a", "/ab", -1}, OrderCase{"/a/z", "/a!", -1},
                    OrderCase{"/ａ", "/Ｂ", -1},  // full-width letters fold too
                    OrderCase{"/ｂ", "/Ａ", 1}, OrderCase{"/é", "/Éa", -1}, OrderCase{"/x", "/x", 0},
                    OrderCase{"/\xff", "/\xfe", 1}, OrderCase{"/\xff", "/z", 1}, OrderCase{"", "/", -1}));

// The order spelled out: upper-case both, the separator lowest, then by bytes.
int ReferenceOrder(const std::string& a, const std::string& b) {
  auto key = [](const std::string& text) {
    std::string upper = text_order::ToUpperCase(text);
    std::replace(upper.begin(), upper.end(), '/', '\x01');
    return upper;
  };
  const int byKey = key(a).compare(key(b));
  return byKey != 0 ? byKey : a.compare(b);
}

TEST(PlanOrder, AgreesWithTheOrderSpelledOutOnMixedTexts) {
  const std::vector<std::string> pieces = {"/", "a", "A", "b", "z", "Z", "-", " ", "0", "é", "É", "ａ", "Ａ", "日"};
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int n = 0; n < 400; ++n) {
    std::string text;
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
  EXPECT_EQ(text_order::ToUpperCase("a\xff\xc3z"), "A\xff\xc3Z");
  EXPECT_EQ(text_order::ToUpperCase("日本"), "日本");
}

TEST(EqualIgnoringCase, ComparesAfterUpperCasing) {
  EXPECT_TRUE(text_order::EqualIgnoringCase("/Home/U", "/home/u"));
  EXPECT_TRUE(text_order::EqualIgnoringCase("ｔｅｓｔ", "ＴＥＳＴ"));
  EXPECT_FALSE(text_order::EqualIgnoringCase("/a", "/a/"));
  EXPECT_FALSE(text_order::EqualIgnoringCase("\xff", "\xfe"));
}

}  // namespace
