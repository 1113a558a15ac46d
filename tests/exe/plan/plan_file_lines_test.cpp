#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EXE/plan/plan_file.h"
#include "tests/support/plan_test_support.h"

// How the lines of a plan file are cut and bounded, and how a brace that is
// no field is written and read.
namespace {

using Texts = std::vector<std::string>;

std::string Repeated(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// A text and what it reads as: its entries, or the line it is refused at.
struct LinesCase {
  const char* name;
  std::string text;
  Texts entries;
  std::size_t refusedLine = 0;
  plan_file::Refusal refusal = plan_file::Refusal::NameRule;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class PlanFileLines : public testing::TestWithParam<LinesCase> {};

constexpr auto kControl = plan_file::Refusal::ControlCharacter;
constexpr auto kNameTooLong = plan_file::Refusal::NameTooLong;
constexpr auto kPathTooLong = plan_file::Refusal::PathTooLong;

TEST_P(PlanFileLines, ReadsTheEntriesOrNamesTheRefusedLine) {
  const LinesCase& c = GetParam();
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(c.text);
  EXPECT_EQ(read.problem, c.refusedLine == 0 ? plan_file::Problem::None : plan_file::Problem::RefusedName);
  EXPECT_EQ(read.line, c.refusedLine);
  EXPECT_EQ(read.refusal, c.refusal);
  EXPECT_EQ(read.entries, c.entries);
}

// 4,095 bytes, the longest path, and the entries it plans.
const std::string kDeepest = Repeated("/" + std::string(255, 'p'), 15) + "/" + std::string(254, 'q');

Texts WithParents(const std::string& entry) {
  Texts entries;
  for (std::size_t cut = entry.find('/', 1); cut != std::string::npos; cut = entry.find('/', cut + 1))
    entries.push_back(entry.substr(0, cut));
  entries.push_back(entry);
  return entries;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlanFileLines,
    testing::Values(LinesCase{"lone_cr_ends_lines", "/a\r/a/b\r/c\r", {"/a", "/a/b", "/c"}},
                    LinesCase{"lone_cr_then_crlf", "/a\r\r\n/b", {"/a", "/b"}},
                    LinesCase{"escaped_brace_is_literal", "/%7Byyyy}\n", {"/\\{yyyy}"}},
                    LinesCase{"lower_case_escape_too", "/%7b=w}", {"/\\{=w}"}},
                    LinesCase{"written_brace_opens_a_field", "/{yyyy}\n", {"/{yyyy}"}},
                    LinesCase{"escaped_backslash_before_a_field", "/%5C{mm}", {"/\\\\{mm}"}},
                    LinesCase{"escaped_backslash_and_brace", "/%5C%7Bx", {"/\\\\\\{x"}},
                    LinesCase{"names_at_the_bound",
                              "/" + std::string(255, 'n') + "\n/" + Repeated("%41", 255) + "\n",
                              {"/" + std::string(255, 'A'), "/" + std::string(255, 'n')}},
                    LinesCase{"literal_braces_count_as_made", "/" + Repeated("%7B", 255), {"/" + Repeated("\\{", 255)}},
                    LinesCase{"path_at_the_bound", kDeepest, WithParents(kDeepest)},
                    LinesCase{"raw_escape_character", "/a\n/b\x1B[31m\n", {}, 2, kControl},
                    LinesCase{"raw_tab_inside", "/a\n/a/b\tc\n", {}, 2, kControl},
                    LinesCase{"raw_delete", "/a\x7F", {}, 1, kControl},
                    LinesCase{"raw_control_after_a_lone_cr", "/a\r/b\x01\r", {}, 2, kControl},
                    LinesCase{"long_name", "/a\n/a/" + std::string(256, 'n') + "\n", {}, 2, kNameTooLong},
                    LinesCase{"long_escaped_name", "/" + Repeated("%41", 256), {}, 1, kNameTooLong},
                    LinesCase{"path_over_the_bound", "/a\n" + kDeepest + "q", {}, 2, kPathTooLong},
                    LinesCase{"deep_line", Repeated("/a", 100'000) + "\n", {}, 1, kPathTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanFileLines, SaysWhyALineIsRefused) {
  EXPECT_EQ(plan_file::RefusalText(kControl), "制御文字（タブなど）は %09 のように書いて下さい。");
  EXPECT_EQ(plan_file::RefusalText(kNameTooLong), "フォルダ名が長すぎます（255 バイトまで）。");
  EXPECT_EQ(plan_file::RefusalText(kPathTooLong), "パスが長すぎます（4095 バイトまで）。");
  EXPECT_EQ(plan_file::RefusalText(plan_file::Refusal::NameRule),
            "名前に次の文字は使えません。\r\n\\ / : . ; * ? \" < > |");
}

// Saved and opened again at the bounds: the marks of literal braces are no part of a name's length.
TEST(PlanFileLines, SavesAndOpensAPlanAtTheBounds) {
  Texts entries;
  std::string entry;
  for (int i = 0; i < 15; ++i) entries.push_back(entry += "/" + std::string(255, 'p'));
  entries.push_back(entry + "/" + Repeated("\\{", 254));
  const PlanList plan = PlanOf(entries);
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(plan_file::PlanText(plan));
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, entries);
}

// A brace that is no field is written escaped and reads back as no field.
TEST(PlanFileLines, WritesLiteralBracesEscapedAndReadsThemBack) {
  const std::vector<std::pair<Texts, std::string>> cases = {
      {{"/{yyyy}"}, "/{yyyy}\n"},
      {{"/\\{yyyy}", "/\\{yyyy}/\\{=w}"}, "/%7Byyyy}\n/%7Byyyy}/%7B=w}\n"},
      {{"/\\{yyyy}{mm}"}, "/%7Byyyy}{mm}\n"},
      {{"/\\\\{mm}"}, "/%5C{mm}\n"},
      {{"/a\\\\\\{b"}, "/a%5C%7Bb\n"},
      {{"/a\\b{"}, "/a%5Cb{\n"},
  };
  for (const auto& [entries, text] : cases) {
    const PlanList plan = PlanOf(entries);
    EXPECT_EQ(plan_file::PlanText(plan), text);
    const plan_file::ReadPlan read = plan_file::ReadPlanFileText(text);
    EXPECT_EQ(read.problem, plan_file::Problem::None) << text;
    EXPECT_EQ(read.entries, entries) << text;
  }
}

}  // namespace
