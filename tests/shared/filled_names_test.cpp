#include "shared/names/filled_names.h"

#include <gtest/gtest.h>

#include "EXE/plan/branchwick_messages.h"
#include "Make/create_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "shared/names/folder_name.h"
#include "shared/shared_messages.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;
using Press = std::optional<Texts>;
using Focus = std::vector<std::optional<std::size_t>>;

const std::string kDuplicate = "すでにリストに存在しています。";
const std::string kCrLf = "\r\n";
// A fixed day keeps the expected texts constant: {date} gives 20260401, {mm} gives 04 and, as the
// Japanese fiscal year begins on April 1, {年度} already gives 2026.
const name_fields::Date kDay = std::chrono::year{2026} / std::chrono::month{4} / std::chrono::day{1};

struct FillCase {
  const char* name;
  Texts entries;
  std::vector<Press> presses;
  // The words asked, once per opening; none when nothing is asked.
  std::optional<Texts> words;
  // The whole list after filling; nothing after キャンセル.
  std::optional<Texts> filled;
  Texts messages;
  // After each refused press, the word whose box takes the focus back.
  Focus refusedAt = {};
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

std::optional<std::vector<filled_names::FilledEntry>> FillTexts(
    const Texts& entries, platform::RecordingWordPrompt& prompt, std::string_view duplicate, const Texts& folders = {},
    filled_names::TakenName taken = filled_names::TakenName::Stops) {
  return filled_names::FillEntries(
      entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, {kDay, prompt}, duplicate,
      folders, taken);
}

// The whole list with the filled entries in place; nothing after キャンセル.
void ExpectFilled(const Texts& entries, const std::optional<std::vector<filled_names::FilledEntry>>& result,
                  const std::optional<Texts>& filled) {
  ASSERT_EQ(result.has_value(), filled.has_value());
  if (!result) return;
  Texts list = entries;
  for (const auto& entry : *result) list[entry.index] = entry.text;
  EXPECT_EQ(list, *filled);
}

class FillEntriesTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillEntriesTest, AsksOnceAndChecksEveryFilledName) {
  const FillCase& c = GetParam();
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses.assign(c.presses.begin(), c.presses.end());
  const auto result = FillTexts(c.entries, prompt, kDuplicate);
  ExpectFilled(c.entries, result, c.filled);
  if (c.words) {
    ASSERT_EQ(prompt.openings.size(), 1u);
    EXPECT_EQ(prompt.openings[0].words, *c.words);
  } else {
    EXPECT_TRUE(prompt.openings.empty());
  }
  EXPECT_TRUE(prompt.presses.empty());
  EXPECT_EQ(dialogs.Messages(), c.messages);
  if (!prompt.openings.empty()) EXPECT_EQ(prompt.openings[0].refusedAt, c.refusedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillEntriesTest,
    testing::Values(FillCase{"no_fields_asks_nothing",
                             {"/a", "/{645FF040-5081-101B-9F08-00AA002F954E}"},
                             {},
                             std::nullopt,
                             Texts{"/a", "/{645FF040-5081-101B-9F08-00AA002F954E}"},
                             {}},
                    FillCase{"one_word_three_times_asked_once",
                             {"/{=案件名}", "/{=案件名}/{=案件名}_見積", "/{年度}年度"},
                             {Texts{"青葉ビル"}},
                             Texts{"案件名"},
                             Texts{"/青葉ビル", "/青葉ビル/青葉ビル_見積", "/2026年度"},
                             {}},
                    FillCase{"dates_alone_ask_no_word",
                             {"/{date}_打合せ", "/{和暦}"},
                             {Texts{}},
                             Texts{},
                             Texts{"/20260401_打合せ", "/令和8"},
                             {}},
                    FillCase{"cancel_makes_nothing", {"/{=案件名}"}, {std::nullopt}, Texts{"案件名"}, std::nullopt, {}},
                    FillCase{"refused_answer_keeps_the_prompt_open",
                             {"/{=案件名}"},
                             {Texts{"a/b"}, Texts{".git"}, Texts{"ok"}},
                             Texts{"案件名"},
                             Texts{"/ok"},
                             {folder_name::FolderNameMessage(), folder_name::FolderNameMessage()},
                             {0, 0}},
                    FillCase{"empty_answer_refused_naming_its_word",
                             {"/{=案件名}", "/{=案件名}/{=枝番}"},
                             {Texts{"", ""}, Texts{"x", ""}, std::nullopt},
                             Texts{"案件名", "枝番"},
                             std::nullopt,
                             {"「案件名」を入力して下さい。", "「枝番」を入力して下さい。"},
                             {0, 1}},
                    FillCase{"empty_word_inside_a_name_refused",
                             {"/{年度}年度_{=案件名}"},
                             {Texts{""}, Texts{"青葉"}},
                             Texts{"案件名"},
                             Texts{"/2026年度_青葉"},
                             {"「案件名」を入力して下さい。"},
                             {0}},
                    FillCase{"filled_equal_to_a_planned_name",
                             {"/2026", "/{yyyy}"},
                             {Texts{}, std::nullopt},
                             Texts{},
                             std::nullopt,
                             {"/2026" + kCrLf + kDuplicate},
                             {std::nullopt}},
                    FillCase{"filled_equal_to_a_later_planned_name",
                             {"/a", "/a/{mm}", "/a/04", "/b/{mm}"},
                             {Texts{}, std::nullopt},
                             Texts{},
                             std::nullopt,
                             {"/a/04" + kCrLf + kDuplicate},
                             {std::nullopt}},
                    FillCase{"two_filled_names_equal_ignoring_case",
                             {"/{=a}", "/{=b}"},
                             {Texts{"x", "X"}, Texts{"x", "y"}},
                             Texts{"a", "b"},
                             Texts{"/x", "/y"},
                             {"/X" + kCrLf + kDuplicate},
                             {1}},
                    FillCase{"names_equal_before_filling_are_the_plans_own",
                             {"/{yyyy}", "/{yyyy}"},
                             {Texts{}},
                             Texts{},
                             Texts{"/2026", "/2026"},
                             {}},
                    FillCase{"names_without_fields_are_not_checked",
                             {"/.old", "/.old/{mm}"},
                             {Texts{}},
                             Texts{},
                             Texts{"/.old", "/.old/04"},
                             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the folders go, and the program's own message for twins.
struct Program {
  const char* name;
  Texts folders;
  std::string duplicate;
  filled_names::TakenName taken;
};

// The longest folder of both is 800 bytes: a path of 4,095 bytes is made, one more is refused.
const std::string kLongFolder = "/srv/" + std::string(795, 'd');
const Program kPrograms[] = {
    {"Branchwick", {kLongFolder}, branchwick_message::kAlreadyPlanned, filled_names::TakenName::Stops},
    {"Create", {"/t", kLongFolder, "/home/u/案件"}, create_message::kAlreadyPlanned, filled_names::TakenName::Numbered},
};

// Sixteen levels of a 200-byte answer, then one more word: 800 + 16 * 201 + 1 + 78 = 4095.
const std::string kDeepEntry = [] {
  std::string entry;
  for (int i = 0; i < 16; ++i) entry += "/{=w}";
  return entry + "/{=末}";
}();
const std::string kLevel(200, 'w');

// An answer that could not be made is refused by OK, which keeps the answers.
struct AnswerCase {
  const char* name;
  Texts entries;
  std::vector<Press> presses;
  // The whole list after filling; nothing after キャンセル.
  std::optional<Texts> filled;
  Texts messages;
  Focus refusedAt;
  // The first preview, as the names will be made.
  Texts preview = {};
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AnswersTest : public testing::TestWithParam<std::tuple<Program, AnswerCase>> {};

TEST_P(AnswersTest, RefusesWhatCannotBeMade) {
  const auto& [program, c] = GetParam();
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses.assign(c.presses.begin(), c.presses.end());
  const auto result = FillTexts(c.entries, prompt, program.duplicate, program.folders, program.taken);
  ExpectFilled(c.entries, result, c.filled);
  EXPECT_TRUE(prompt.presses.empty());
  EXPECT_EQ(dialogs.Messages(), c.messages);
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(prompt.openings[0].folders, program.folders);
  EXPECT_EQ(prompt.openings[0].refusedAt, c.refusedAt);
  if (!c.preview.empty()) EXPECT_EQ(prompt.openings[0].previews.at(0), c.preview);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswersTest,
    testing::Combine(
        testing::ValuesIn(kPrograms),
        testing::Values(AnswerCase{"line_end_of_a_pasted_cell_dropped",
                                   {"/{年度}年度", "/{年度}年度/{=案件名}", "/{年度}年度/{=案件名}/{=枝番}"},
                                   {Texts{"青葉ビル\r\n", "01\n"}},
                                   Texts{"/2026年度", "/2026年度/青葉ビル", "/2026年度/青葉ビル/01"},
                                   {},
                                   {},
                                   {"/2026年度", "/2026年度/青葉ビル", "/2026年度/青葉ビル/01"}},
                        AnswerCase{"blank_answers_refused",
                                   {"/{=案件名}_{date}"},
                                   {Texts{"\t"}, Texts{" "}, Texts{"\u3000 "}, Texts{"\r\n"}, Texts{" 青葉 "}},
                                   Texts{"/ 青葉 _20260401"},
                                   Texts(4, "「案件名」を入力して下さい。"),
                                   {0, 0, 0, 0}},
                        AnswerCase{"name_longer_than_the_system_takes_refused",
                                   {"/{=案件名}", "/{=案件名}/{=枝番}"},
                                   {Texts{std::string(300, 'a'), "1"}, Texts{"a", std::string(256, 'b')},
                                    Texts{"a", std::string(255, 'b')}},
                                   Texts{"/a", "/a/" + std::string(255, 'b')},
                                   {"/{=案件名}\r\nフォルダ名が長すぎます（255 バイトまで）。",
                                    "/{=案件名}/{=枝番}\r\nフォルダ名が長すぎます（255 バイトまで）。"},
                                   {0, 1}},
                        AnswerCase{"path_past_the_limit_under_the_longest_folder_refused",
                                   {kDeepEntry},
                                   {Texts{kLevel, std::string(79, 'x')}, Texts{kLevel, std::string(78, 'x')}},
                                   Texts{[] {
                                     std::string entry;
                                     for (int i = 0; i < 16; ++i) entry += "/" + kLevel;
                                     return entry + "/" + std::string(78, 'x');
                                   }()},
                                   {kDeepEntry + "\r\nパスが長すぎます（4095 バイトまで）。"},
                                   {1}},
                        AnswerCase{"words_differing_by_case_answered_alike_refused",
                                   {"/{=A}", "/{=a}"},
                                   {Texts{"x", "x"}, Texts{"x\n", "x"}, Texts{"x", "X"}},
                                   Texts{"/x", "/X"},
                                   {"/x\r\nすでにリストに存在しています。", "/x\r\nすでにリストに存在しています。"},
                                   {1, 1}},
                        AnswerCase{"folders_alike_but_for_case_stay_the_plans_own",
                                   {"/A", "/A/{=w}", "/a", "/a/{=w}"},
                                   {Texts{"x"}},
                                   Texts{"/A", "/A/x", "/a", "/a/x"},
                                   {},
                                   {}})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

// Create's preview shows the names as the first target takes them; the
// numbering stays the run's own, target by target.
TEST(FillEntries, CreatesPreviewNumbersANameTakenInTheFirstTarget) {
  TempTree tree;
  tree.MakeFolders({"t1/青葉", "t2"});
  platform::RecordingDialogs dialogs("Branchwick_Create");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses = {Texts{"青葉"}};
  const Texts entries = {"/{=案件名}", "/{=案件名}/{mm}"};
  const auto result = FillTexts(entries, prompt, create_message::kAlreadyPlanned, {tree / "t1", tree / "t2"},
                                filled_names::TakenName::Numbered);
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->size(), 2u);
  EXPECT_EQ(result->at(0).text, "/青葉");
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(prompt.openings[0].previews, std::vector<Texts>{(Texts{"/青葉 (1)", "/青葉 (1)/04"})});
}

TEST(FillEntries, PreviewsTheFirstFilledNames) {
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses = {Texts{"A"}, Texts{"B"}};
  Texts entries = {"/plain"};
  for (int i = 1; i <= 7; ++i) entries.push_back("/{=件}" + std::to_string(i));
  // "A" makes /A1, which meets /a1 ignoring case; "B" passes.
  entries.push_back("/a1");
  const auto result = FillTexts(entries, prompt, kDuplicate);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->size(), 7u);
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(prompt.openings[0].previews,
            (std::vector<Texts>{{"/A1", "/A2", "/A3", "/A4", "/A5"}, {"/B1", "/B2", "/B3", "/B4", "/B5"}}));
  EXPECT_EQ(dialogs.Messages(), Texts{"/A1" + kCrLf + kDuplicate});
}

}  // namespace
