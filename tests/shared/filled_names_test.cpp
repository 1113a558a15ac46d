/*
 * Runs plans of folder names with fields in braces through FillEntries and compares the filled
 * list, the words asked and the messages shown. Each table case scripts its presses in advance;
 * the recording prompt plays them in order and keeps its openings, while the recording dialogs
 * keep the messages. A refused press shows a message and the same opening goes on to the next
 * press, so one opening may use up several. A separate test follows the previews made for each
 * press.
 */
#include "shared/filled_names.h"

#include <gtest/gtest.h>

#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "shared/folder_name.h"
#include "shared/shared_messages.h"

namespace {

using Texts = std::vector<std::string>;
using Press = std::optional<Texts>;

const std::string kDuplicate = "すでにリストに存在しています。";
const std::string kCrLf = "\r\n";
// A fixed day keeps the expected texts constant: {date} gives 20260401, {mm} gives 04 and, as the
// Japanese fiscal year begins on April 1, {年度} already gives 2026.
const name_fields::Date kDay = std::chrono::year{2026} / std::chrono::month{4} / std::chrono::day{1};

struct FillCase {
  const char* name;
  Texts entries;
  // One element for each press: nullopt is キャンセル, an empty list confirms a plan that asks no
  // words, and otherwise there is one answer per word, in the order of `words`.
  std::vector<Press> presses;
  // The words asked, once per opening; none when nothing is asked.
  std::optional<Texts> words;
  // The whole list after filling; nothing after キャンセル.
  std::optional<Texts> filled;
  Texts messages;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillEntriesTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillEntriesTest, AsksOnceAndChecksEveryFilledName) {
  const FillCase& c = GetParam();
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses.assign(c.presses.begin(), c.presses.end());
  const auto result = filled_names::FillEntries(
      c.entries.size(), [&](std::size_t i) -> const std::string& { return c.entries[i]; }, {kDay, prompt}, kDuplicate);
  if (c.filled) {
    ASSERT_TRUE(result.has_value());
    // The result holds an index and a text for the filled entries alone, so it is laid over a copy
    // of the plan; an entry changed by mistake shows up too.
    Texts list = c.entries;
    for (const auto& entry : *result) list[entry.index] = entry.text;
    EXPECT_EQ(list, *c.filled);
  } else {
    EXPECT_FALSE(result.has_value());
  }
  if (c.words) {
    ASSERT_EQ(prompt.openings.size(), 1u);
    EXPECT_EQ(prompt.openings[0].words, *c.words);
  } else {
    EXPECT_TRUE(prompt.openings.empty());
  }
  // A press left over means that filling ended before the script did, for example by accepting an
  // answer it must refuse.
  EXPECT_TRUE(prompt.presses.empty());
  EXPECT_EQ(dialogs.Messages(), c.messages);
}

// A press is refused at its first fault: in empty_name_refused the first answers leave both names
// empty, yet only the first entry is reported. That message shows the entry with its field still
// in it, while a duplicate shows the filled text: x and X give /x and /X, and the later /X is
// named. Duplicates are sought among whole paths on both sides of an entry, so /a/{mm} meets the
// later /a/04 but /b/{mm} does not.
INSTANTIATE_TEST_SUITE_P(
    Table, FillEntriesTest,
    testing::Values(
        FillCase{"no_fields_asks_nothing",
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
                 {folder_name::FolderNameMessage(), folder_name::FolderNameMessage()}},
        FillCase{"empty_name_refused",
                 {"/{=案件名}", "/{=案件名}/{=枝番}"},
                 {Texts{"", ""}, Texts{"x", ""}, std::nullopt},
                 Texts{"案件名", "枝番"},
                 std::nullopt,
                 {"/{=案件名}" + kCrLf + shared_message::kEmptyName,
                  "/{=案件名}/{=枝番}" + kCrLf + shared_message::kEmptyName}},
        FillCase{"empty_word_inside_a_name_is_fine", {"/報告{=副題}"}, {Texts{""}}, Texts{"副題"}, Texts{"/報告"}, {}},
        FillCase{"filled_equal_to_a_planned_name",
                 {"/2026", "/{yyyy}"},
                 {Texts{}, std::nullopt},
                 Texts{},
                 std::nullopt,
                 {"/2026" + kCrLf + kDuplicate}},
        FillCase{"filled_equal_to_a_later_planned_name",
                 {"/a", "/a/{mm}", "/a/04", "/b/{mm}"},
                 {Texts{}, std::nullopt},
                 Texts{},
                 std::nullopt,
                 {"/a/04" + kCrLf + kDuplicate}},
        FillCase{"two_filled_names_equal_ignoring_case",
                 {"/{=a}", "/{=b}"},
                 {Texts{"x", "X"}, Texts{"x", "y"}},
                 Texts{"a", "b"},
                 Texts{"/x", "/y"},
                 {"/X" + kCrLf + kDuplicate}},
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

TEST(FillEntries, PreviewsTheFirstFilledNames) {
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses = {Texts{"A"}, Texts{"B"}};
  Texts entries = {"/plain"};
  for (int i = 1; i <= 7; ++i) entries.push_back("/{=件}" + std::to_string(i));
  // "A" makes /A1, which meets /a1 ignoring case; "B" passes.
  entries.push_back("/a1");
  const auto result = filled_names::FillEntries(
      entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, {kDay, prompt}, kDuplicate);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->size(), 7u);
  ASSERT_EQ(prompt.openings.size(), 1u);
  // One preview list for each press, both in a single opening and cut to the first five of the
  // seven filled names; /plain leads the plan but has no field, so it is left out.
  EXPECT_EQ(prompt.openings[0].previews,
            (std::vector<Texts>{{"/A1", "/A2", "/A3", "/A4", "/A5"}, {"/B1", "/B2", "/B3", "/B4", "/B5"}}));
  EXPECT_EQ(dialogs.Messages(), Texts{"/A1" + kCrLf + kDuplicate});
}

}  // namespace
