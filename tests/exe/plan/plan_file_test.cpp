#include "EXE/plan/plan_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/plan_test_support.h"

namespace {

using Texts = std::vector<std::string>;

// Repeats a whole string, since the std::string constructor repeats a single char and あ takes
// three bytes in UTF-8.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct RoundTripCase {
  std::string name;
  Texts entries;  // a plan in order, parents included
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class PlanFileRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PlanFileRoundTrip, ReadsBackByteForByte) {
  const PlanList plan = PlanOf(GetParam().entries);
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(plan_file::PlanText(plan));
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, Entries(plan));
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlanFileRoundTrip,
    testing::Values(
        RoundTripCase{"japanese", {"/2026年度", "/2026年度/01_見積", "/2026年度/02_契約"}},
        RoundTripCase{"spaces", {"/ a b ", "/ a b / ", "/x  y"}},
        RoundTripCase{"newline_and_cr", {"/a\nb", "/a\nb/c\r", "/\r\n"}},
        RoundTripCase{"backslash", {"/a\\b", "/a\\b/\\"}}, RoundTripCase{"percent", {"/100%", "/100%/%25", "/%zz"}},
        RoundTripCase{"invalid_utf8", {"/\x82\xA0\x82\xA2", "/\xFF", "/\xE6\x97"}},
        RoundTripCase{"name_rule_characters", {"/a:b", "/a;b*?", "/x<y>|\""}},
        RoundTripCase{"optional_parts", {"/案件", "/案件/海外対応?", "/案件/海外対応?/英文", "/a??", "/b?c"}},
        RoundTripCase{"leading_dot_and_hash", {"/#top", "/.git", "/.git/..x", "/a.b."}},
        RoundTripCase{"controls", {"/a\tb", "/\x01\x7F"}}, RoundTripCase{"full_width", {"/ａ；ｂ", "/ａ；ｂ/＼"}},
        RoundTripCase{"long_names",
                      {"/" + std::string(255, 'n'), "/" + std::string(255, 'n') + "/" + Repeated("あ", 85)}},
        RoundTripCase{"empty_plan", {}}),
    [](const auto& info) { return info.param.name; });

TEST(PlanFileRoundTripLarge, AMillionEntriesReadBack) {
  Texts entries;
  for (int a = 0; a < 100; ++a) {
    entries.push_back("/Top" + std::to_string(a));
    for (int b = 0; b < 100; ++b) {
      entries.push_back("/Top" + std::to_string(a) + "/mid " + std::to_string(b));
      for (int c = 0; c < 98; ++c) {
        entries.push_back("/Top" + std::to_string(a) + "/mid " + std::to_string(b) + "/葉" + std::to_string(c));
      }
    }
  }
  ASSERT_EQ(entries.size(), 100u + 100u * 100u + 100u * 100u * 98u);
  const PlanList plan = PlanOf(entries);
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(plan_file::PlanText(plan));
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_TRUE(read.entries == Entries(plan));
}

struct WrittenCase {
  std::string name;
  Texts entries;
  std::string text;
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

class PlanFileWritten : public testing::TestWithParam<WrittenCase> {};

TEST_P(PlanFileWritten, IsTheListAsItShowsWithEscapes) {
  EXPECT_EQ(plan_file::PlanText(PlanOf(GetParam().entries)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlanFileWritten,
    testing::Values(WrittenCase{"plain", {"/2026年度", "/2026年度/01_見積"}, "/2026年度\n/2026年度/01_見積\n"},
                    WrittenCase{"percent_and_backslash", {"/100%", "/a\\b"}, "/100%25\n/a%5Cb\n"},
                    WrittenCase{"line_breaks", {"/a\nb\r"}, "/a%0Ab%0D\n"},
                    WrittenCase{"not_utf8", {"/\x82\xA0"}, "/%82%A0\n"},
                    WrittenCase{"name_rule", {"/a:b", "/.git", "/a.b"}, "/%2Egit\n/a.b\n/a%3Ab\n"},
                    WrittenCase{"empty", {}, ""}),
    [](const auto& info) { return info.param.name; });

// Entries copied as they are and entries written name by name give the same
// text: names of plain Japanese and ASCII, and names with each byte that may
// be written otherwise (escapes, fields, marks, control bytes, bytes that are
// not UTF-8) at the start, inside or at the end.
TEST(PlanFileWritten, IsEachNameAsAppendNameWritesIt) {
  const Texts pieces = {"見積", "2026年度", "ab", " ", "_", "%", "\\", ".",    "{",    "}",    "{yyyy}",   ":",
                        ";",    "*",        "?",  "<", ">", "|", "\"", "\x01", "\x7f", "\xff", "\xe3\x81", "#"};
  std::mt19937 random(21);
  Texts entries;
  for (int n = 0; n < 5000; ++n) {
    std::string entry;
    const std::size_t names = 1 + random() % 3;
    for (std::size_t k = 0; k < names; ++k) {
      entry += '/';
      const std::size_t length = 1 + random() % 4;
      for (std::size_t i = 0; i < length; ++i) entry += pieces[random() % (random() % 3 == 0 ? pieces.size() : 4)];
    }
    entries.push_back(entry);
  }
  const PlanList plan = PlanOf(entries);
  std::string expected;
  for (std::size_t i = 0; i < plan.Count(); ++i) {
    std::string_view entry = plan.TextAt(i);
    while (!entry.empty()) {
      entry.remove_prefix(1);
      const std::size_t end = entry.find('/');
      expected += '/';
      plan_file::AppendName(expected, entry.substr(0, end));
      entry = end == std::string_view::npos ? std::string_view() : entry.substr(end);
    }
    expected += '\n';
  }
  EXPECT_EQ(plan_file::PlanText(plan), expected);
}

struct ReadCase {
  std::string name;
  std::string text;
  Texts entries;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PlanFileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(PlanFileRead, TakesWhatAPersonWrites) {
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(GetParam().text);
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, GetParam().entries);
}

// A # starts a comment only at the beginning of a line, so the entry /#top is still readable. A %
// without two hex digits after it stands for itself, which keeps /50% as it is, while %e6%97%a5
// becomes 日. Duplicates are matched with regard to case, so /A and /a both stay.
INSTANTIATE_TEST_SUITE_P(
    Hand, PlanFileRead,
    testing::Values(ReadCase{"crlf", "/a\r\n/a/b\r\n", {"/a", "/a/b"}},
                    ReadCase{"byte_order_mark", "\xEF\xBB\xBF/a\n", {"/a"}},
                    ReadCase{"blank_and_comment_lines", "\n# 見積\n  \n/a\n\t\n#/b\n", {"/a"}},
                    ReadCase{"no_leading_separator", "a\na/b\n", {"/a", "/a/b"}},
                    ReadCase{"backslash_separator", "\\a\\b\na\\c\n", {"/a", "/a/b", "/a/c"}},
                    ReadCase{"sorted_into_plan_order", "/b\n/a/x\n/A\n/a\n", {"/A", "/a", "/a/x", "/b"}},
                    ReadCase{"missing_parents", "/a/b/c\n/x/y\n", {"/a", "/a/b", "/a/b/c", "/x", "/x/y"}},
                    ReadCase{"exact_duplicates", "/a\n/a\n/a/b\n/a/b\n/A\n", {"/A", "/a", "/a/b"}},
                    ReadCase{"doubled_separators", "//a//b/\n", {"/a", "/a/b"}},
                    ReadCase{"lower_case_escape_and_lone_percent", "/%e6%97%a5\n/50%\n", {"/50%", "/日"}},
                    ReadCase{"no_final_line_break", "/a", {"/a"}}, ReadCase{"comment_only", "# nothing\n", {}}),
    [](const auto& info) { return info.param.name; });

struct RefusedCase {
  std::string name;
  std::string text;
  plan_file::Problem problem;
  // Counted from 1, blank lines included; 0 when the text is refused as a whole and no single line
  // is to blame.
  std::size_t line;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PlanFileRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(PlanFileRefused, SaysWhyAndPlansNothing) {
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(GetParam().text);
  EXPECT_EQ(read.problem, GetParam().problem);
  EXPECT_EQ(read.line, GetParam().line);
  EXPECT_TRUE(read.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bad, PlanFileRefused,
    testing::Values(RefusedCase{"nul_byte", std::string("/a\n/b\0c\n", 8), plan_file::Problem::NotText, 0},
                    RefusedCase{"raw_bytes_not_utf8", "/a\n/\x82\xA0\n", plan_file::Problem::NotText, 0},
                    RefusedCase{"colon", "/a\n\n/b:c\n", plan_file::Problem::RefusedName, 3},
                    RefusedCase{"leading_full_stop", "/a\n/a/.b\n", plan_file::Problem::RefusedName, 2},
                    RefusedCase{"full_stop_alone", "/.\n", plan_file::Problem::RefusedName, 1},
                    RefusedCase{"escaped_parent", "/%2E%2E\n", plan_file::Problem::RefusedName, 1},
                    RefusedCase{"escaped_separator", "/a%2Fb\n", plan_file::Problem::RefusedName, 1},
                    RefusedCase{"escaped_nul", "/a%00\n", plan_file::Problem::RefusedName, 1},
                    RefusedCase{"separators_only", "/a\n/\n", plan_file::Problem::RefusedName, 2},
                    RefusedCase{"crlf_counts_lines", "/a\r\n/b*\r\n", plan_file::Problem::RefusedName, 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The mark of an optional part stands in the file as it was typed.
TEST(PlanFileOptionalParts, TheMarkIsWrittenAsItStands) {
  const PlanList plan = PlanOf({"/案件", "/案件/海外対応?", "/案件/海外対応?/英文"});
  const std::string text = plan_file::PlanText(plan);
  EXPECT_NE(text.find("海外対応?"), std::string::npos) << text;
  EXPECT_EQ(text.find("%3F"), std::string::npos) << text;
  EXPECT_EQ(plan_file::PlanText(PlanOf(plan_file::ReadPlanFileText(text).entries)), text);
}

}  // namespace
