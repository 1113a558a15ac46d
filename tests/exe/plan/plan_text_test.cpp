#include "EXE/plan/plan_text.h"

#include <gtest/gtest.h>

#include "EXE/plan/branchwick_messages.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;
using plan_text::Problem;
using Refused = std::vector<std::pair<std::size_t, std::string>>;

// Entries are the expected plan paths in order, with parents added where the text names none.
// Refused holds the line, counted from 1, and the name as it stood there; most cases leave it
// empty.
struct ReadCase {
  const char* name;
  std::string text;
  Texts entries;
  Refused refused = {};
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadPlanTextTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadPlanTextTest, ReadsTheEntries) {
  const ReadCase& c = GetParam();
  const plan_text::ReadResult result = plan_text::ReadPlanText(c.text);
  // Stops here with the reader's own message, as comparing the entries of a failed read would say
  // nothing about the cause.
  ASSERT_FALSE(result.failed) << plan_text::ErrorMessage(result.error);
  EXPECT_EQ(result.entries, c.entries);
  // Copied into plain pairs so that the whole list compares and prints in one expectation.
  Refused refused;
  for (const auto& name : result.refused) refused.emplace_back(name.line, name.name);
  EXPECT_EQ(refused, c.refused);
}

// The tree command puts this no-break space after its vertical bars, where it looks just like an
// ordinary space in the text.
const std::string kNbsp = "\xC2\xA0";

std::string Repeated(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// An outline one level deeper on each line, `lines` lines.
std::string Staircase(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += std::string(i, '\t') + "a\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReadPlanTextTest,
    testing::Values(
        ReadCase{"windows_list",
                 "C:\\データ\\2026年度\\01_見積\r\nC:\\データ\\2026年度\\02_契約\r\n",
                 {"/01_見積", "/02_契約"}},
        ReadCase{"windows_list_with_its_top",
                 "c:\\データ\\2026年度\r\nC:\\データ\\2026年度\\01_見積",
                 {"/2026年度", "/2026年度/01_見積"}},
        ReadCase{"find_relative", ".\n./案件\n./案件/見積\n./案件/契約\n", {"/案件", "/案件/見積", "/案件/契約"}},
        ReadCase{"plan_file_lines_keep_their_top",
                 "/2026年度/01_見積\n/2026年度/02_契約\n",
                 {"/2026年度", "/2026年度/01_見積", "/2026年度/02_契約"}},
        ReadCase{"absolute_paths_of_no_folder_here_keep_their_top",
                 "/無い所/u/案件\n/無い所/u/案件/見積\n",
                 {"/無い所", "/無い所/u", "/無い所/u/案件", "/無い所/u/案件/見積"}},
        ReadCase{"lone_cr_line_ends", "案件\r\t見積\r\t契約\r", {"/案件", "/案件/見積", "/案件/契約"}},
        ReadCase{"names_at_the_bounds",
                 std::string(255, 'n') + "\n" + Repeated("%41", 255) + "\n",
                 {"/" + std::string(255, 'n'), "/" + std::string(255, 'A')}},
        ReadCase{"escaped_brace_is_literal", "%7Byyyy}\n\t{mm}\n", {"/\\{yyyy}", "/\\{yyyy}/{mm}"}},
        ReadCase{"share_path", "\\\\server\\共有\\案件\\見積\n\\\\server\\共有\\案件\\契約\n", {"/見積", "/契約"}},
        ReadCase{"missing_parents_added", "案件\\見積\\初回\n", {"/案件", "/案件/見積", "/案件/見積/初回"}},
        ReadCase{"plan_file_lines",
                 "/2026年度\n/2026年度/01_見積\n/議事録\n",
                 {"/2026年度", "/2026年度/01_見積", "/議事録"}},
        ReadCase{"doubled_and_trailing_separators", "a//b/\na/./c\n", {"/a", "/a/b", "/a/c"}},
        ReadCase{"bom_crlf_blank_lines",
                 "\xEF\xBB\xBF案件\r\n\r\n\t見積\r\n \t \r\n\t契約\r\n",
                 {"/案件", "/案件/見積", "/案件/契約"}},
        ReadCase{"spaces",
                 "案件\n  見積\n    初回\n  契約\n",
                 {"/案件", "/案件/見積", "/案件/見積/初回", "/案件/契約"}},
        ReadCase{"ideographic_spaces",
                 "案件\n　見積\n　　初回\n　契約\n",
                 {"/案件", "/案件/見積", "/案件/見積/初回", "/案件/契約"}},
        ReadCase{"indented_as_a_whole", "    案件\n      見積\n", {"/案件", "/案件/見積"}},
        ReadCase{"markdown_bullets",
                 "- 案件\n  * 見積\n  + 契約\n    1. 初回\n    12. 二回目\n",
                 {"/案件", "/案件/見積", "/案件/契約", "/案件/契約/初回", "/案件/契約/二回目"}},
        ReadCase{"nakaguro_and_circle_bullets",
                 "・案件\n　・見積\n　○ 契約\n○○会社\n",
                 {"/案件", "/案件/見積", "/案件/契約", "/○○会社"}},
        ReadCase{"check_boxes", "- [ ] 見積\n- [x] 契約\n  * [X] 控え\n", {"/見積", "/契約", "/契約/控え"}},
        ReadCase{"headings_over_lists",
                 "# 案件フォルダ\n\n- 見積\n- 契約\n## 控え\n- 原本\n# 議事録\n- 4月\n  - 第1回\n",
                 {"/案件フォルダ", "/案件フォルダ/見積", "/案件フォルダ/契約", "/案件フォルダ/控え",
                  "/案件フォルダ/控え/原本", "/議事録", "/議事録/4月", "/議事録/4月/第1回"}},
        ReadCase{"a_heading_over_no_list_is_a_name", "# メモ\n見積\n", {"/# メモ", "/見積"}},
        ReadCase{"ten_digits_are_no_number", "1234567890. x\n", {"/1234567890. x"}},
        ReadCase{"one_space_off_reads_as_the_nearest_level",
                 "案件\n    見積\n         初回\n     契約\n",
                 {"/案件", "/案件/見積", "/案件/見積/初回", "/案件/契約"}},
        ReadCase{"the_narrowest_one_space_off", "a\n   b\n    c\n        d\n", {"/a", "/a/b", "/a/c", "/a/c/d"}},
        ReadCase{"tree_of_the_current_folder",
                 ".\n├── 案件\n│" + kNbsp + kNbsp + " ├── 見積\n│" + kNbsp + kNbsp +
                     " └── 契約\n└── 議事録\n\n4 directories\n",
                 {"/案件", "/案件/見積", "/案件/契約", "/議事録"}},
        ReadCase{"tree_with_its_top",
                 "案件\n├── 見積\n│   └── 初回\n└── 契約\n\n3 directories, 2 files\n",
                 {"/案件", "/案件/見積", "/案件/見積/初回", "/案件/契約"}},
        ReadCase{"tree_of_an_absolute_folder",
                 "/home/u/案件\n└── 見積\n    └── 初回\n",
                 {"/案件", "/案件/見積", "/案件/見積/初回"}},
        ReadCase{"tree_in_ascii", ".\n|-- a\n|   `-- b\n`-- c\n", {"/a", "/a/b", "/c"}},
        ReadCase{"spreadsheet",
                 "2026年度\t01_見積\t\r\n\t02_契約\r\n\t03_請求\t控え\r\n\t\t原本\r\n",
                 {"/2026年度", "/2026年度/01_見積", "/2026年度/02_契約", "/2026年度/03_請求", "/2026年度/03_請求/控え",
                  "/2026年度/03_請求/原本"}},
        ReadCase{"spreadsheet_repeating_parents",
                 "案件A\t見積\n案件A\t契約\n案件B\t見積\n",
                 {"/案件A", "/案件A/見積", "/案件A/契約", "/案件B", "/案件B/見積"}},
        ReadCase{"flat_names", "議事録\n見積\n", {"/議事録", "/見積"}},
        ReadCase{"duplicates_once", "a/b\na/b\na\n", {"/a", "/a/b"}},
        ReadCase{"clsid_name_as_it_is",
                 "{645FF040-5081-101B-9F08-00AA002F954E}\n\t{yyyy}\n",
                 {"/{645FF040-5081-101B-9F08-00AA002F954E}", "/{645FF040-5081-101B-9F08-00AA002F954E}/{yyyy}"}},
        ReadCase{"escaped_names", "a%2541\n\t%20lead\n", {"/a%41", "/a%41/ lead"}},
        ReadCase{"refused_names_leave_their_branch_out",
                 "案件\n\t見積:初回\n\t\t子\n\t.隠し\n\t契約\n",
                 {"/案件", "/案件/契約"},
                 Refused{{2, "見積:初回"}, {4, ".隠し"}}},
        ReadCase{"empty_bullet_refused_with_its_branch",
                 "- 案件\n-  \n  - 見積\n- 契約\n",
                 {"/案件", "/契約"},
                 Refused{{2, " "}}},
        ReadCase{"empty_tree_name_refused", ".\n├── \n└── a\n", {"/a"}, Refused{{2, ""}}},
        ReadCase{"refused_path_name_once", "a/b*c/d\na/b*c/e\na/f\n", {"/a", "/a/f"}, Refused{{1, "b*c"}}},
        ReadCase{"empty_text", "\xEF\xBB\xBF\r\n  \r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::string text;
  std::size_t line;
  Problem problem;
  // The message after the line number, when it is checked: the line quoted
  // as a box can show it, then what is wrong.
  std::string message = {};
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UnreadableTextTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(UnreadableTextTest, NamesTheLine) {
  const RefusalCase& c = GetParam();
  const plan_text::ReadResult result = plan_text::ReadPlanText(c.text);
  ASSERT_TRUE(result.failed);
  EXPECT_EQ(result.error.line, c.line);
  EXPECT_EQ(result.error.problem, c.problem);
  EXPECT_EQ(result.entries, Texts{});
  if (!c.message.empty())
    EXPECT_EQ(plan_text::ErrorMessage(result.error), std::to_string(c.line) + " 行目\r\n" + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableTextTest,
    testing::Values(RefusalCase{"paths_and_outline", "a/b\n\n  c\n", 3, Problem::MixedFormats,
                                "「  c」\r\nパスの一覧と字下げの一覧が混ざっています。"},
                    RefusalCase{"bullets_and_paths", "- 案件\n見積/初回\n", 2, Problem::MixedFormats},
                    RefusalCase{"skips_a_level", "案件\r\n\t\t見積\r\n", 2, Problem::SkipsALevel,
                                "「\t\t見積」\r\n上の行より2段以上深く字下げされています。"},
                    RefusalCase{"skips_a_level_later", "a\n  b\nc\n      d\n", 4, Problem::SkipsALevel},
                    RefusalCase{"first_line_deeper", "  a\nb\n", 1, Problem::SkipsALevel},
                    RefusalCase{"tabs_and_spaces", "a\n\tb\n  c\n", 3, Problem::MixedIndentation},
                    RefusalCase{"tab_and_space_in_one_line", "a\n \tb\n", 2, Problem::MixedIndentation},
                    RefusalCase{"ideographic_and_spaces", "a\n　b\n  c\n", 3, Problem::MixedIndentation},
                    RefusalCase{"no_whole_level", "a\n  b\n   c\n", 3, Problem::UnreadableIndent,
                                "「   c」\r\n字下げの深さが読み取れません。"},
                    RefusalCase{"two_spaces_off", "a\n    b\n      c\n", 3, Problem::UnreadableIndent},
                    RefusalCase{"absolute_and_relative", "/a/b\r\nc/d\r\n", 2, Problem::MixedRoots},
                    RefusalCase{"two_drives", "C:\\a\nD:\\b\n", 2, Problem::MixedRoots},
                    RefusalCase{"empty_cell_without_a_name_above", "\t見積\t初回\n", 1, Problem::NoNameAbove},
                    RefusalCase{"empty_cell_below_another_parent", "a\tb\nc\n\t\td\n", 3, Problem::NoNameAbove},
                    RefusalCase{"tree_with_a_plain_line", ".\n├── a\nb\n", 3, Problem::UnreadableIndent},
                    RefusalCase{"tree_skipping_a_level", ".\n├── a\n│   │   └── b\n", 3, Problem::SkipsALevel},
                    RefusalCase{"control_character", "a\n\tb\x01\xff\n", 2, Problem::NotAPlan,
                                "「%09b%01%FF」\r\nフォルダの一覧として読めない文字があります。"},
                    RefusalCase{"not_utf8", "a\n\x82\xa0\n", 2, Problem::NotAPlan},
                    RefusalCase{"long_name", "a\n" + std::string(256, 'n') + "\n", 2, Problem::NameTooLong,
                                "「" + std::string(256, 'n') + "」\r\nフォルダ名が長すぎます（255 バイトまで）。"},
                    // A line too long to show whole is quoted by its start and its end.
                    RefusalCase{"long_line", "a/" + Repeated("あ/", 3000), 1, Problem::EntryTooLong,
                                "「a/" + Repeated("あ/", 255) + "…" + Repeated("あ/", 256) +
                                    "」\r\nパスが長すぎます（4095 バイトまで）。"},
                    RefusalCase{"long_escaped_name", "a/" + Repeated("%41", 256) + "\n", 1, Problem::NameTooLong},
                    RefusalCase{"deep_line", Repeated("a/", 100'000), 1, Problem::EntryTooLong},
                    RefusalCase{"path_over_the_bound", "a/b\n" + Repeated(std::string(255, 'p') + "/", 16), 2,
                                Problem::EntryTooLong},
                    // Line n plans n names "a": 4,096 bytes on line 2048.
                    RefusalCase{"deep_outline", Staircase(2100), 2048, Problem::EntryTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumbersCase {
  const char* name;
  std::string text;
  bool numbered;
  Texts dropped;
  Texts kept;
};

void PrintTo(const NumbersCase& c, std::ostream* os) { *os << c.name; }

class PlanTextNumbers : public testing::TestWithParam<NumbersCase> {};

// A numbered list reads as its names, or with its numbers before them, as
// wide as the widest, so that the plan keeps the list's order.
TEST_P(PlanTextNumbers, GoOrStayBeforeTheNames) {
  const NumbersCase& c = GetParam();
  const plan_text::ReadResult dropped = plan_text::ReadPlanText(c.text);
  const plan_text::ReadResult kept = plan_text::ReadPlanText(c.text, plan_text::Numbers::KeptAsPrefix);
  ASSERT_FALSE(dropped.failed || kept.failed);
  EXPECT_EQ(dropped.numbered, c.numbered);
  EXPECT_EQ(dropped.entries, c.dropped);
  EXPECT_EQ(kept.entries, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Table, PlanTextNumbers,
                         testing::Values(NumbersCase{"numbered_list",
                                                     "1. 見積\n2. 契約\n10. 請求\n",
                                                     true,
                                                     {"/見積", "/契約", "/請求"},
                                                     {"/01_見積", "/02_契約", "/10_請求"}},
                                         NumbersCase{"numbers_below_a_bullet",
                                                     "- 案件\n  1. [ ] 初回\n  2. 二回目\n",
                                                     true,
                                                     {"/案件", "/案件/初回", "/案件/二回目"},
                                                     {"/案件", "/案件/1_初回", "/案件/2_二回目"}},
                                         NumbersCase{"no_numbers", "- a\n- b\n", false, {"/a", "/b"}, {"/a", "/b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlanTextRefusal, SaysABlankNameIsEmpty) {
  const plan_text::ReadResult read = plan_text::ReadPlanText("- 案件\n-  \n- 見積:初回\n");
  ASSERT_EQ(read.refused.size(), 2u);
  EXPECT_EQ(plan_text::RefusalText(read.refused[0]), "フォルダ名が空になります。");
  EXPECT_EQ(plan_text::RefusalText(read.refused[1]),
            "見積:初回\r\n名前に次の文字は使えません。\r\n\\ / : . ; * ? \" < > |");
}

// find's output names a folder of this machine: the paths are taken below
// the folder that holds what was found, as a single path is.
TEST(ReadPlanTextFromFind, TakesPathsBelowAFolderOfThisMachine) {
  const TempTree tree;
  tree.MakeFolders({"案件/見積"});
  const std::string top = tree / "案件";
  const plan_text::ReadResult found = plan_text::ReadPlanText(top + "\n" + top + "/見積\n");
  ASSERT_FALSE(found.failed);
  EXPECT_EQ(found.entries, (Texts{"/案件", "/案件/見積"}));
  const plan_text::ReadResult single = plan_text::ReadPlanText(top + "/");
  ASSERT_FALSE(single.failed);
  EXPECT_EQ(single.entries, Texts{"/案件"});
}

// The depth of an entry becomes its number of tabs and just the last name is written:
// /2026年度/01_見積/初回 has two parents and so gets two tabs. Each line ends in a line feed, the last
// one too, and an empty plan gives an empty string.
TEST(WritePlanText, WritesAnOutlineATabALevel) {
  EXPECT_EQ(plan_text::WritePlanText(PlanOf({"/2026年度", "/2026年度/01_見積", "/2026年度/01_見積/初回", "/議事録"})),
            "2026年度\n\t01_見積\n\t\t初回\n議事録\n");
  EXPECT_EQ(plan_text::WritePlanText(PlanList()), "");
}

class PlanTextRoundTrip : public testing::TestWithParam<Texts> {};

// A chain of `levels` folders named `name`, each below the one before.
Texts ChainOf(const std::string& name, std::size_t levels) {
  Texts chain;
  std::string entry;
  for (std::size_t i = 0; i < levels; ++i) chain.push_back(entry += "/" + name);
  return chain;
}

// What コピー writes reads back as the same plan.
TEST_P(PlanTextRoundTrip, ReadsBackAsTheSamePlan) {
  const PlanList plan = PlanOf(GetParam());
  const plan_text::ReadResult read = plan_text::ReadPlanText(plan_text::WritePlanText(plan));
  ASSERT_FALSE(read.failed) << plan_text::ErrorMessage(read.error);
  // A refused name would drop its branch without failing the read, so the count is checked apart
  // from the failed flag.
  EXPECT_EQ(read.refused.size(), 0u);
  Texts entries;
  // The expected entries are read from the plan that was written and not from the parameter, so
  // the comparison holds for the order the plan itself has.
  for (std::size_t i = 0; i < plan.Count(); ++i) entries.push_back(plan.TextAt(i));
  EXPECT_EQ(read.entries, entries);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, PlanTextRoundTrip,
    testing::Values(Texts{"/a"}, Texts{"/案件", "/案件/見積", "/案件/見積/初回", "/議事録"},
                    Texts{"/ 先頭の空白", "/ 先頭の空白/　全角空白", "/- 横線", "/- 横線/1. 番号", "/+ 足す"},
                    Texts{"/├ 罫線", "/│ 縦線", "/└x", "/`x"},
                    Texts{"/・中黒", "/○ 丸", "/○○会社", "/# 見出し", "/# 見出し/- [ ] 箱"},
                    Texts{"/a%41", "/100%", "/%zz"},
                    Texts{"/tab\tin", "/new\nline", "/cr\rin", "/bytes \xff\xfe", "/a", "/a/b\x01"},
                    Texts{"/{yyyy}年度", "/{yyyy}年度/{=案件名}", "/{645FF040-5081-101B-9F08-00AA002F954E}"},
                    Texts{"/a", "/a/b", "/a/b/c", "/a/b/c/d", "/a/b/x"},
                    // Braces marked literal, as a scan plans them, and real backslashes.
                    Texts{"/\\{yyyy}", "/\\{yyyy}/\\{=w}", "/a\\b", "/\\\\{mm}x", "/\\\\\\{x"},
                    // A first name opening with U+FEFF, which a text's own mark is written as.
                    Texts{"/\xEF\xBB\xBFH"}, Texts{"/\xEF\xBB\xBF"}, Texts{"/\xEF\xBB\xBF", "/\xEF\xBB\xBF/x"},
                    // The mark of an optional part right after a start the reader would misread.
                    Texts{"/ ?"}, Texts{"/- ?", "/- ?/・?"}, Texts{"/ ?x?"},
                    // A path well within the limit whose escapes, written, pass it.
                    ChainOf("%", 1500)));

}  // namespace
