#include "shared/names/text_order.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "tests/shared/icu_plan_order.h"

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

// The whole key of a text: the bytes before the zeros that end it.
std::string WholeKey(const std::string& text) {
  std::string key(5 * text.size() + 8, '\0');
  text_order::WritePlanKey(text, 0, reinterpret_cast<unsigned char*>(key.data()), key.size());
  key.erase(key.find_last_not_of('\0') + 1);
  return key;
}

int Sign(int value) { return (value > 0) - (value < 0); }

// Names of every kind a plan meets: ASCII, Japanese, both at once, case
// twins (the long s and dotless i whose upper case is ASCII, the Kelvin and
// Angstrom signs, Greek sigma and theta, Georgian, Cherokee), full-width and
// half-width letters, invalid UTF-8 (a stray byte, a cut-off sequence, a
// surrogate, an overlong slash) and the separator itself.
const std::vector<std::string> kKeyPieces = {"/",
                                             "/",
                                             "a",
                                             "A",
                                             "b",
                                             "s",
                                             "S",
                                             "k",
                                             "K",
                                             "i",
                                             "I",
                                             "-",
                                             " ",
                                             "0",
                                             "_",
                                             "~",
                                             "\x7f",
                                             "é",
                                             "É",
                                             "ſ",
                                             "ı",
                                             "İ",
                                             "\u212a",
                                             "\u212b",
                                             "å",
                                             "Å",
                                             "σ",
                                             "ς",
                                             "Σ",
                                             "θ",
                                             "ϑ",
                                             "Θ",
                                             "ϴ",
                                             "ა",
                                             "Ა",
                                             "Ꭰ",
                                             "ꭰ",
                                             "ǅ",
                                             "Ǆ",
                                             "ǆ",
                                             "ａ",
                                             "Ａ",
                                             "ｂ",
                                             "日本",
                                             "東京",
                                             "案件",
                                             "か",
                                             "カ",
                                             "ｶ",
                                             "見積書",
                                             "令和",
                                             "\xff",
                                             "\xc3",
                                             "\xe3\x81",
                                             "\xed\xa0\x80",
                                             "\xc0\xaf",
                                             "\xf4\x90\x80\x80",
                                             "𠮷",
                                             "ß",
                                             "ẞ",
                                             "Report",
                                             "REPORT"};

std::vector<std::string> KeyTexts(unsigned seed, std::size_t count) {
  std::mt19937 random(seed);
  std::vector<std::string> texts;
  for (std::size_t n = 0; n < count; ++n) {
    std::string text = "/";
    const std::size_t length = random() % 9;
    for (std::size_t i = 0; i < length; ++i) text += kKeyPieces[random() % kKeyPieces.size()];
    texts.push_back(text);
    // A twin of it in another case or spelling, so equal keys meet often.
    std::string twin = text;
    for (char& c : twin) {
      if (c >= 'a' && c <= 'z' && random() % 2 == 0) c = static_cast<char>(c - 'a' + 'A');
    }
    texts.push_back(twin);
  }
  return texts;
}

// The keys and the comparison against the comparison made the plain way,
// ICU asked for every character.
TEST(PlanKey, OrdersAsThePlanOrderOnEveryKindOfName) {
  const std::vector<std::string> texts = KeyTexts(11, 700);
  std::vector<std::string> keys;
  for (const std::string& text : texts) keys.push_back(WholeKey(text));
  for (std::size_t a = 0; a < texts.size(); ++a) {
    for (std::size_t b = 0; b < texts.size(); ++b) {
      const int expected = Sign(icu_plan_order::Compare(texts[a], texts[b]));
      ASSERT_EQ(Sign(keys[a].compare(keys[b])), expected)
          << testing::PrintToString(texts[a]) << " vs " << testing::PrintToString(texts[b]);
      ASSERT_EQ(Sign(ComparePlanOrder(texts[a], texts[b])), expected)
          << testing::PrintToString(texts[a]) << " vs " << testing::PrintToString(texts[b]);
    }
  }
}

TEST(PlanKey, OrdersAsThePlanOrderOnLongRandomTexts) {
  std::mt19937 random(12);
  const std::vector<std::string> pieces = KeyTexts(13, 200);
  for (int n = 0; n < 200000; ++n) {
    std::string a;
    const std::size_t parts = 1 + random() % 4;
    for (std::size_t i = 0; i < parts; ++i) a += pieces[random() % pieces.size()];
    // Most pairs share a start, as neighbours in a plan do.
    std::string b = a.substr(0, random() % (a.size() + 1));
    b += pieces[random() % pieces.size()];
    const int expected = Sign(icu_plan_order::Compare(a, b));
    ASSERT_EQ(Sign(WholeKey(a).compare(WholeKey(b))), expected)
        << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
    ASSERT_EQ(Sign(ComparePlanOrder(a, b)), expected)
        << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
    ASSERT_EQ(Sign(ComparePlanOrder(b, a)), -expected)
        << testing::PrintToString(b) << " vs " << testing::PrintToString(a);
  }
}

// Every character upper-cased as ICU does it, though a table of our own answers.
TEST(PlanKey, UpperCasesEveryCharacterAsIcuDoes) {
  for (UChar32 c = 0; c < 0x110000; ++c) {
    if (U_IS_SURROGATE(c)) continue;
    char encoded[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(encoded, length, c);
    const std::string text(encoded, static_cast<std::size_t>(length));
    char upper[U8_MAX_LENGTH];
    int32_t upperLength = 0;
    U8_APPEND_UNSAFE(upper, upperLength, u_toupper(c));
    ASSERT_EQ(text_order::ToUpperCase(text), std::string(upper, static_cast<std::size_t>(upperLength))) << c;
  }
}

TEST(PlanKey, IsOneKeyToEachTextAndEndsInZerosOnly) {
  const std::vector<std::string> texts = KeyTexts(14, 2000);
  std::map<std::string, std::string> textOfKey;
  for (const std::string& text : texts) {
    const std::string key = WholeKey(text);
    EXPECT_EQ(key.find('\0'), std::string::npos) << testing::PrintToString(text);
    const auto [it, added] = textOfKey.emplace(key, text);
    EXPECT_TRUE(added || it->second == text)
        << testing::PrintToString(text) << " and " << testing::PrintToString(it->second);
  }
}

TEST(PlanKey, AppendsTheWholeKeyAfterWhatIsThere) {
  std::string keys = "x";
  std::string expected = "x";
  for (const std::string& text : KeyTexts(16, 500)) {
    text_order::AppendPlanKey(text, keys);
    expected += WholeKey(text);
  }
  // Invalid bytes give the longest keys.
  const std::string invalid(300, '\xff');
  text_order::AppendPlanKey(invalid, keys);
  expected += WholeKey(invalid);
  EXPECT_EQ(keys, expected);
}

TEST(PlanKey, GivesAnyPartOfTheKeyFromItsOffset) {
  for (const std::string& text : KeyTexts(15, 300)) {
    const std::string whole = WholeKey(text) + std::string(30, '\0');
    for (std::size_t offset = 0; offset < whole.size(); offset += 7) {
      std::string part(11, 'x');
      text_order::WritePlanKey(text, offset, reinterpret_cast<unsigned char*>(part.data()), part.size());
      EXPECT_EQ(part, whole.substr(offset, 11).append(11 - std::min<std::size_t>(11, whole.size() - offset), '\0'))
          << testing::PrintToString(text) << " from " << offset;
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
