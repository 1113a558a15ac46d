// The fields beside the dates: the era of the fiscal year, the login name,
// the target's name, the serial number found when a folder is made, and the
// asked words with a default or choices.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/recording/recording_dialogs.h"
#include "shared/making/path_levels.h"
#include "shared/names/folder_name.h"
#include "shared/names/name_fields.h"
#include "shared/shared_messages.h"
#include "tests/support/temp_tree.h"

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using Texts = std::vector<std::string>;

name_fields::Date On(int y, unsigned m, unsigned d) { return year{y} / month{m} / day{d}; }

// Every era edge and every fiscal-year edge.
TEST(FiscalEraYear, TakesTheEraOfTheFiscalYearsApril) {
  struct Case {
    name_fields::Date date;
    const char* fiscal;  // {和暦年度}
    const char* era;     // {和暦} the same day
  };
  const std::vector<Case> cases = {
      {On(2026, 3, 31), "令和7", "令和8"},
      {On(2026, 4, 1), "令和8", "令和8"},
      {On(2026, 12, 31), "令和8", "令和8"},
      {On(2027, 1, 1), "令和8", "令和9"},
      {On(2027, 3, 31), "令和8", "令和9"},
      {On(2027, 4, 1), "令和9", "令和9"},
      // Fiscal 2019 began in 平成31 and is written 令和元年度 throughout.
      {On(2019, 3, 31), "平成30", "平成31"},
      {On(2019, 4, 1), "令和元", "平成31"},
      {On(2019, 4, 30), "令和元", "平成31"},
      {On(2019, 5, 1), "令和元", "令和元"},
      {On(2020, 3, 31), "令和元", "令和2"},
      {On(2020, 4, 1), "令和2", "令和2"},
      // 平成 began in January: fiscal 1988 stays 昭和 to its end.
      {On(1988, 4, 1), "昭和63", "昭和63"},
      {On(1989, 1, 7), "昭和63", "昭和64"},
      {On(1989, 1, 8), "昭和63", "平成元"},
      {On(1989, 3, 31), "昭和63", "平成元"},
      {On(1989, 4, 1), "平成元", "平成元"},
      {On(1990, 4, 1), "平成2", "平成2"},
      // 昭和 began in December 1926: fiscal 1926 is 大正15.
      {On(1926, 12, 24), "大正15", "大正15"},
      {On(1926, 12, 25), "大正15", "昭和元"},
      {On(1927, 3, 31), "大正15", "昭和2"},
      {On(1927, 4, 1), "昭和2", "昭和2"},
      // 大正 began in July 1912: fiscal 1912 is 明治45.
      {On(1912, 7, 29), "明治45", "明治45"},
      {On(1912, 7, 30), "明治45", "大正元"},
      {On(1913, 3, 31), "明治45", "大正2"},
      {On(1913, 4, 1), "大正2", "大正2"},
      // 明治 counted from its first year's start.
      {On(1868, 4, 1), "明治元", "明治元"},
      {On(1869, 3, 31), "明治元", "明治2"},
      {On(1868, 3, 31), "{和暦年度}", "明治元"},
      {On(1868, 1, 24), "{和暦年度}", "{和暦}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.date.year()) * 10000 +
                 static_cast<int>(static_cast<unsigned>(c.date.month())) * 100 +
                 static_cast<int>(static_cast<unsigned>(c.date.day())));
    const name_fields::Values values{c.date, {}};
    EXPECT_EQ(name_fields::Fill("{和暦年度}", values), c.fiscal);
    EXPECT_EQ(name_fields::Fill("{和暦}", values), c.era);
  }
  EXPECT_EQ(name_fields::Fill("{和暦年度}年度_{年度}", {On(2026, 4, 1), {}}), "令和8年度_2026");
}

struct FormCase {
  const char* name;
  std::string text;
  std::string filled;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FieldFormTest : public testing::TestWithParam<FormCase> {};

// Answers are matched by the word alone, whatever form the field takes.
TEST_P(FieldFormTest, FillsWellFormedFieldsOnly) {
  const FormCase& c = GetParam();
  name_fields::Values values{On(2026, 4, 1),
                             {{"部署", "経理"}, {"案件名", "青葉ビル"}, {"a:b", "コロン"}, {"w", "ダブ"}}};
  values.userName = "hanako";
  values.targetName = "2026_本社";
  EXPECT_EQ(name_fields::Fill(c.text, values), c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldFormTest,
    testing::Values(FormCase{"user_name", "{ユーザー名}_作業", "hanako_作業"},
                    FormCase{"target_name", "{対象フォルダ名}_控え", "2026_本社_控え"},
                    FormCase{"user_name_broken", "{ユーザー名_作業", "{ユーザー名_作業"},
                    FormCase{"word_with_default", "{=案件名=新規案件}", "青葉ビル"},
                    FormCase{"word_with_choices", "{=部署:総務|経理|営業}", "経理"},
                    FormCase{"word_with_open_choices", "{=部署:総務|経理|*}", "経理"},
                    FormCase{"escaped_colon_in_word", "{=a\\:b}", "コロン"},
                    FormCase{"escaped_marks_in_choices", "{=w:a\\|b|c\\:d|e\\=f|\\*}", "ダブ"},
                    FormCase{"empty_choice_is_no_field", "{=部署:総務||営業}", "{=部署:総務||営業}"},
                    FormCase{"no_choice_is_no_field", "{=部署:}", "{=部署:}"},
                    FormCase{"only_the_open_mark_is_no_field", "{=部署:*}", "{=部署:*}"},
                    FormCase{"unclosed_is_no_field", "{=部署:総務|経理", "{=部署:総務|経理"},
                    FormCase{"two_defaults_is_no_field", "{=案件名=a=b}", "{=案件名=a=b}"},
                    FormCase{"default_then_choices_is_no_field", "{=案件名=a:b}", "{=案件名=a:b}"},
                    FormCase{"backslash_ending_is_no_field", "{=w\\", "{=w\\"},
                    FormCase{"empty_word_is_no_field", "{==既定}", "{==既定}"},
                    FormCase{"serial_stays", "案件_{連番:3}", "案件_{連番:3}"},
                    FormCase{"serial_alone_stays", "{連番}", "{連番}"},
                    FormCase{"serial_zero_digits_is_plain", "{連番:0}", "{連番:0}"},
                    FormCase{"serial_two_digits_is_plain", "{連番:10}", "{連番:10}"},
                    FormCase{"serial_letter_is_plain", "{連番:a}", "{連番:a}"},
                    FormCase{"literal_word_is_no_field", "\\{=部署:総務|経理}", "{=部署:総務|経理}"},
                    FormCase{"literal_target_is_no_field", "\\{対象フォルダ名}", "{対象フォルダ名}"}));

TEST(FieldForms, AnEmptyLoginOrTargetKeepsTheField) {
  const name_fields::Values values{On(2026, 4, 1), {}};
  EXPECT_EQ(name_fields::Fill("{ユーザー名}-{対象フォルダ名}", values), "{ユーザー名}-{対象フォルダ名}");
}

// A target's name is one the system holds: it is put in as found, so marks
// and braces in it read back as they are.
TEST(FieldForms, TheTargetsNameIsTakenAsFound) {
  for (const std::string target : {"a{b}", "a\\b", "a\\{b", "{yyyy}", "{連番:2}"}) {
    name_fields::Values values{On(2026, 4, 1), {}};
    values.targetName = target;
    EXPECT_EQ(name_fields::Fill("{対象フォルダ名}", values), target);
    EXPECT_EQ(name_fields::AsMade(name_fields::FillKeepingMarks("x_{対象フォルダ名}", values)), "x_" + target);
    EXPECT_FALSE(name_fields::FindSerial(name_fields::FillKeepingMarks("{対象フォルダ名}", values)));
    // Beside a serial number the name stays planned, and the number reads around it.
    const auto serial = name_fields::FindSerial(name_fields::Fill("{対象フォルダ名}_{連番:2}", values));
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->before, target + "_");
    EXPECT_EQ(serial->after, "");
  }
}

TEST(AskedWords, OneQuestionPerWordTheFirstFormWins) {
  name_fields::AskedWords words;
  for (const char* text : {"/{=部署}", "/{=部署:総務|経理}/{=案件名=新規案件}", "/{=担当:佐藤|鈴木|*}",
                           "/{=案件名=別の既定}", "/{=区分:a\\|b|c\\:d|\\*}", "/{=部署:x|y|*}", "/{=壊れ:}"})
    words.CollectFrom(text);
  using Question = name_fields::AskedWords::Question;
  const std::vector<Question> expected = {
      {"部署", "", {}, true},
      {"案件名", "新規案件", {}, true},
      {"担当", "佐藤", {"佐藤", "鈴木"}, true},
      {"区分", "a|b", {"a|b", "c:d", "*"}, false},
  };
  ASSERT_EQ(words.Questions().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].word);
    EXPECT_EQ(words.Questions()[i].word, expected[i].word);
    EXPECT_EQ(words.Questions()[i].initial, expected[i].initial);
    EXPECT_EQ(words.Questions()[i].choices, expected[i].choices);
    EXPECT_EQ(words.Questions()[i].typedAllowed, expected[i].typedAllowed);
  }
  EXPECT_EQ(words.Words(), (Texts{"部署", "案件名", "担当", "区分"}));
}

TEST(AskedWords, ChoicesFirstSeenGiveTheirFirstAsTheStart) {
  name_fields::AskedWords words;
  words.CollectFrom("{=部署:総務|経理|営業}_{=部署}");
  ASSERT_EQ(words.Questions().size(), 1u);
  EXPECT_EQ(words.Questions()[0].initial, "総務");
  EXPECT_FALSE(words.Questions()[0].typedAllowed);
}

TEST(Serial, FindsOneSerialAndTheTextAroundIt) {
  struct Case {
    const char* planned;
    std::optional<name_fields::Serial> serial;
  };
  const std::vector<Case> cases = {
      {"案件_{連番:3}", name_fields::Serial{"案件_", "", 3}},
      {"{連番}", name_fields::Serial{"", "", 1}},
      {"第{連番:2}回", name_fields::Serial{"第", "回", 2}},
      // The second is plain text.
      {"{連番:2}_{連番:3}", name_fields::Serial{"", "_{連番:3}", 2}},
      // Literal braces around it read as made.
      {"\\{x}_{連番:4}_\\{y}", name_fields::Serial{"{x}_", "_{y}", 4}},
      {"a\\\\\\{連番}_{連番:2}", name_fields::Serial{"a\\{連番}_", "", 2}},
      // A real backslash before the field.
      {"a\\\\{連番:2}", name_fields::Serial{"a\\", "", 2}},
      {"\\{連番:2}", std::nullopt},
      {"{連番:0}", std::nullopt},
      {"{連番:12}", std::nullopt},
      {"案件", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planned);
    const std::optional<name_fields::Serial> found = name_fields::FindSerial(c.planned);
    ASSERT_EQ(found.has_value(), c.serial.has_value());
    if (!found) continue;
    EXPECT_EQ(found->before, c.serial->before);
    EXPECT_EQ(found->after, c.serial->after);
    EXPECT_EQ(found->digits, c.serial->digits);
  }
}

TEST(Serial, TheNextNumberIsOneMoreThanTheHighestAlike) {
  constexpr std::uint64_t kLast = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    const char* name;
    name_fields::Serial serial;
    Texts names;
    std::uint64_t next;
  };
  const name_fields::Serial project{"案件_", "", 3};
  const std::vector<Case> cases = {
      {"none there", project, {}, 1},
      {"beside 001 and 002", project, {"案件_001", "案件_002"}, 3},
      {"gaps", project, {"案件_001", "案件_005"}, 6},
      {"other lengths", project, {"案件_7", "案件_0012", "案件_003"}, 13},
      {"other names ignored",
       project,
       {"案件_x", "案件_", "案件_12a", "別件_050", "案件_-4", "案件 001", "案件_９"},
       1},
      {"text after", {"第", "回", 2}, {"第01回", "第03回", "第04", "第05回_控え"}, 4},
      {"leading zeros only", project, {"案件_000"}, 1},
      {"huge", project, {"案件_18446744073709551613"}, kLast - 1},
      {"the last number that can be followed", project, {"案件_18446744073709551614"}, kLast},
      {"past it: not counted", project, {"案件_18446744073709551615", "案件_2"}, 3},
      {"far past it: not counted", project, {"案件_99999999999999999999999", "案件_04"}, 5},
      {"many zeros before", project, {"案件_00000000000000000000000000042"}, 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(name_fields::NextSerial(c.serial, c.names), c.next);
  }
}

TEST(Serial, TheNameHasAtLeastTheDigitsAsked) {
  EXPECT_EQ(name_fields::SerialName({"案件_", "", 3}, 3), "案件_003");
  EXPECT_EQ(name_fields::SerialName({"案件_", "", 3}, 1234), "案件_1234");
  EXPECT_EQ(name_fields::SerialName({"", "回", 1}, 7), "7回");
  EXPECT_EQ(name_fields::SerialName({"a", "b", 9}, 12), "a000000012b");
  EXPECT_EQ(name_fields::SerialName({"", "", 2}, 18446744073709551615u), "18446744073709551615");
}

// The rule as the dialogs apply it to a typed name.
TEST(NameRule, ReadsAFieldAsItIsMade) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"{=部署:総務|経理|営業}", true},
      {"{=部署:総務|経理|*}", true},
      {"{=案件名=新規案件}", true},
      {"{=a\\:b}", true},
      {"{=w:a\\|b|c}", true},
      {"{=w:a?b|c*d}", true},
      {"{連番:3}", true},
      {"案件_{連番}", true},
      {"{和暦年度}年度", true},
      {"{ユーザー名}", true},
      {"{対象フォルダ名}", true},
      // Outside a field, or in one not well formed, the characters are refused as always.
      {"a:{=w}", false},
      {"{=w}|", false},
      {"{=部署:総務||営業}", false},
      {"{=部署:}", false},
      {"{連番:10}", false},
      {"{連番:3}:", false},
      {"{=w\\}", false},
      {"\\{=w:a}", false},
      {".{=w}", false},
      {"{連番:2}_{連番:3}", false},  // the second is plain, and its colon refused
      {"{連番}{連番}", true},        // the second is plain, and holds nothing refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RecordingDialogs dialogs("Branchwick");
    EXPECT_EQ(folder_name::ValidateFolderName(c.name, dialogs), c.accepted);
    EXPECT_EQ(dialogs.Messages(), c.accepted ? Texts{} : Texts{folder_name::FolderNameMessage()});
    // A name as it is made reads no field.
    EXPECT_EQ(folder_name::IsAcceptedName(c.name, folder_name::NameRule::Made),
              std::string_view(c.name).find_first_of(":|\\*") == std::string_view::npos && c.name[0] != '.');
  }
}

// A destination's levels are made as they are written: no field is read in
// them, so the field's marks are refused there as always.
TEST(NameRule, ADestinationLevelReadsNoField) {
  for (const char* level : {"{=部署:総務|経理}", "{連番:3}", "{=w}|"}) {
    SCOPED_TRACE(level);
    TempTree tree;
    platform::RecordingDialogs dialogs("Branchwick");
    std::string path = tree / "a" + "/" + level;
    EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs), path_levels::PathLevelsResult::Refused);
    EXPECT_EQ(dialogs.Messages(), Texts{folder_name::FolderNameMessage()});
  }
  TempTree tree;
  platform::RecordingDialogs dialogs("Branchwick");
  std::string path = tree / "{連番}";
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs), path_levels::PathLevelsResult::Attempted);
  EXPECT_EQ(tree.Folders(), Texts{"/{連番}"});
}

TEST(NameRule, AFieldStartingTheNameIsNoLeadingFullStop) {
  EXPECT_TRUE(folder_name::IsAcceptedName("{yyyy}.old"));
  EXPECT_TRUE(folder_name::IsAcceptedName("{連番:2}.{=w:a|b}"));
  EXPECT_FALSE(folder_name::IsAcceptedName(".{連番:2}"));
}

}  // namespace
