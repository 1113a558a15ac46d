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

struct LinesCase {
  const char* name;
  std::string text;
  Texts entries;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class PlanFileLines : public testing::TestWithParam<LinesCase> {};

TEST_P(PlanFileLines, ReadsTheEntries) {
  const plan_file::ReadPlan read = plan_file::ReadPlanText(GetParam().text);
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Table, PlanFileLines,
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
                                         LinesCase{"literal_braces_count_as_made",
                                                   "/" + Repeated("%7B", 255),
                                                   {"/" + Repeated("\\{", 255)}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlanFileLines, TakesAnEntryAtTheBoundOfAPath) {
  const std::string deepest = Repeated("/" + std::string(255, 'p'), 15) + "/" + std::string(254, 'q');
  ASSERT_EQ(deepest.size(), 4095u);
  const plan_file::ReadPlan read = plan_file::ReadPlanText(deepest + "\n");
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  ASSERT_EQ(read.entries.size(), 16u);
  EXPECT_EQ(read.entries.back(), deepest);
}

// Saved and opened again at the bounds: the marks of literal braces are no part of a name's length.
TEST(PlanFileLines, SavesAndOpensAPlanAtTheBounds) {
  Texts entries;
  std::string entry;
  for (int i = 0; i < 15; ++i) entries.push_back(entry += "/" + std::string(255, 'p'));
  entries.push_back(entry + "/" + Repeated("\\{", 254));
  const PlanList plan = PlanOf(entries);
  const plan_file::ReadPlan read = plan_file::ReadPlanText(plan_file::PlanText(plan));
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, entries);
}

struct RefusedLineCase {
  const char* name;
  std::string text;
  std::size_t line;
};

void PrintTo(const RefusedLineCase& c, std::ostream* os) { *os << c.name; }

class PlanFileRefusedLine : public testing::TestWithParam<RefusedLineCase> {};

TEST_P(PlanFileRefusedLine, NamesTheLine) {
  const plan_file::ReadPlan read = plan_file::ReadPlanText(GetParam().text);
  EXPECT_EQ(read.problem, plan_file::Problem::RefusedName);
  EXPECT_EQ(read.line, GetParam().line);
  EXPECT_EQ(read.entries, Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlanFileRefusedLine,
    testing::Values(RefusedLineCase{"raw_escape_character", "/a\n/b\x1B[31m\n", 2},
                    RefusedLineCase{"raw_tab_inside", "/a\n/a/b\tc\n", 2}, RefusedLineCase{"raw_delete", "/a\x7F", 1},
                    RefusedLineCase{"raw_control_after_a_lone_cr", "/a\r/b\x01\r", 2},
                    RefusedLineCase{"long_name", "/a\n/a/" + std::string(256, 'n') + "\n", 2},
                    RefusedLineCase{"long_escaped_name", "/" + Repeated("%41", 256), 1},
                    RefusedLineCase{"path_over_the_bound", "/a\n" + Repeated("/" + std::string(255, 'p'), 16), 2},
                    RefusedLineCase{"deep_line", Repeated("/a", 100'000) + "\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrittenCase {
  const char* name;
  Texts entries;
  std::string text;
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

class PlanFileBraces : public testing::TestWithParam<WrittenCase> {};

// A brace that is no field is written escaped and reads back as no field.
TEST_P(PlanFileBraces, WritesThemAndReadsThemBack) {
  const PlanList plan = PlanOf(GetParam().entries);
  const std::string text = plan_file::PlanText(plan);
  EXPECT_EQ(text, GetParam().text);
  const plan_file::ReadPlan read = plan_file::ReadPlanText(text);
  EXPECT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, Entries(plan));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlanFileBraces,
    testing::Values(WrittenCase{"field", {"/{yyyy}"}, "/{yyyy}\n"},
                    WrittenCase{"literal", {"/\\{yyyy}", "/\\{yyyy}/\\{=w}"}, "/%7Byyyy}\n/%7Byyyy}/%7B=w}\n"},
                    WrittenCase{"literal_and_field", {"/\\{yyyy}{mm}"}, "/%7Byyyy}{mm}\n"},
                    WrittenCase{"backslash_before_a_field", {"/\\\\{mm}"}, "/%5C{mm}\n"},
                    WrittenCase{"backslash_before_a_literal", {"/a\\\\\\{b"}, "/a%5C%7Bb\n"},
                    WrittenCase{"backslash_elsewhere", {"/a\\b{"}, "/a%5Cb{\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
