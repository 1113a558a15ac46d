#include "shared/names/name_fields.h"

#include <gtest/gtest.h>

#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_name.h"
#include "shared/names/optional_parts.h"

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// Does not check the date; the caller must give a day that exists.
name_fields::Date On(int y, unsigned m, unsigned d) { return year{y} / month{m} / day{d}; }

struct FillCase {
  // Serves as the test's name through the generator at the end of the table, so it must be unique
  // there and hold only letters, digits and underscores.
  const char* name;
  std::string text;
  name_fields::Date date;
  std::string filled;
};

// Keeps failure output to the short case name instead of a dump of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillsOnlyTheExactFields) {
  const FillCase& c = GetParam();
  // Every case gets the same two answers, so any other asked word, such as 未回答, counts as
  // unanswered.
  const name_fields::Values values{c.date, {{"案件名", "青葉ビル"}, {"x", "エックス"}}};
  EXPECT_EQ(name_fields::Fill(c.text, values), c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillTest,
    testing::Values(FillCase{"year_end", "{yyyy}-{mm}-{dd}", On(2026, 12, 31), "2026-12-31"},
                    FillCase{"new_year", "{yyyy}-{mm}-{dd}", On(2027, 1, 1), "2027-01-01"},
                    FillCase{"short_year", "{yy}", On(2027, 1, 1), "27"},
                    FillCase{"short_year_2000", "{yy}", On(2000, 6, 1), "00"},
                    FillCase{"date_year_end", "{date}_打合せ", On(2026, 12, 31), "20261231_打合せ"},
                    FillCase{"date_new_year", "{date}_打合せ", On(2027, 1, 1), "20270101_打合せ"},
                    FillCase{"fiscal_march", "{年度}年度", On(2026, 3, 31), "2025年度"},
                    FillCase{"fiscal_april", "{年度}年度", On(2026, 4, 1), "2026年度"},
                    FillCase{"fiscal_year_end", "{年度}", On(2026, 12, 31), "2026"},
                    FillCase{"fiscal_new_year", "{年度}", On(2027, 1, 1), "2026"},
                    FillCase{"era_heisei_last", "{和暦}年", On(2019, 4, 30), "平成31年"},
                    FillCase{"era_reiwa_first", "{和暦}年", On(2019, 5, 1), "令和元年"},
                    FillCase{"era_reiwa_8", "{和暦}", On(2026, 4, 1), "令和8"},
                    FillCase{"era_reiwa_2", "{和暦}", On(2020, 1, 1), "令和2"},
                    FillCase{"era_showa_last", "{和暦}", On(1989, 1, 7), "昭和64"},
                    FillCase{"era_heisei_first", "{和暦}", On(1989, 1, 8), "平成元"},
                    FillCase{"era_taisho_last", "{和暦}", On(1926, 12, 24), "大正15"},
                    FillCase{"era_showa_first", "{和暦}", On(1926, 12, 25), "昭和元"},
                    FillCase{"era_meiji_last", "{和暦}", On(1912, 7, 29), "明治45"},
                    FillCase{"era_taisho_first", "{和暦}", On(1912, 7, 30), "大正元"},
                    FillCase{"era_meiji_first", "{和暦}", On(1868, 1, 25), "明治元"},
                    FillCase{"before_every_era", "{和暦}", On(1868, 1, 24), "{和暦}"},
                    FillCase{"asked_word", "{=案件名}/01_見積", On(2026, 1, 1), "青葉ビル/01_見積"},
                    FillCase{"word_three_times", "{=x}{=x}-{=x}", On(2026, 1, 1), "エックスエックス-エックス"},
                    FillCase{"unanswered_word_stays", "{=未回答}", On(2026, 1, 1), "{=未回答}"},
                    FillCase{"clsid_stays", "{645FF040-5081-101B-9F08-00AA002F954E}", On(2026, 1, 1),
                             "{645FF040-5081-101B-9F08-00AA002F954E}"},
                    FillCase{"upper_case_is_no_field", "{YYYY}{Date}", On(2026, 1, 1), "{YYYY}{Date}"},
                    FillCase{"empty_word_is_no_field", "{=}", On(2026, 1, 1), "{=}"},
                    FillCase{"unclosed_braces_stay", "{yyyy{mm}}{", On(2026, 2, 3), "{yyyy02}{"},
                    FillCase{"field_after_stray_brace", "{{dd}", On(2026, 2, 3), "{03"},
                    FillCase{"no_fields", "議事録", On(2026, 1, 1), "議事録"},
                    FillCase{"literal_brace_stays", "\\{yyyy}", On(2026, 2, 3), "{yyyy}"},
                    FillCase{"literal_then_field", "\\{yyyy}{mm}", On(2026, 2, 3), "{yyyy}02"},
                    FillCase{"literal_word_is_not_asked", "\\{=x}{=x}", On(2026, 2, 3), "{=x}エックス"},
                    FillCase{"backslash_before_a_field", "\\\\{mm}", On(2026, 2, 3), "\\02"},
                    FillCase{"backslash_before_a_literal", "\\\\\\{mm}", On(2026, 2, 3), "\\{mm}"},
                    FillCase{"backslash_elsewhere", "a\\b{dd}\\", On(2026, 2, 3), "a\\b03\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NameFields, TellsWhichTextsHoldAField) {
  EXPECT_TRUE(name_fields::HoldsField("/a/{yyyy}"));
  EXPECT_TRUE(name_fields::HoldsField("{{=案件名}"));
  EXPECT_FALSE(name_fields::HoldsField("/{645FF040-5081-101B-9F08-00AA002F954E}"));
  EXPECT_FALSE(name_fields::HoldsField("/{=}/{YY}/{=a/b}"));
  EXPECT_FALSE(name_fields::HoldsField(""));
  EXPECT_FALSE(name_fields::HoldsField("/\\{yyyy}/\\{=w}"));
  EXPECT_TRUE(name_fields::HoldsField("/\\\\{yyyy}"));
}

// A name found on disk is planned with every brace literal and made as it was found.
TEST(NameFields, LiteralNamesAreMadeAsTheyWere) {
  for (const std::string name : {"{yyyy}", "{=w}", "a\\{b", "\\\\{", "{{=w}}", "x\\", "議事録", ""}) {
    const std::string planned = name_fields::Literal(name);
    EXPECT_FALSE(name_fields::HoldsField(planned)) << planned;
    EXPECT_EQ(name_fields::HoldsLiteralMark(planned), name.find('{') != std::string::npos) << planned;
    EXPECT_EQ(name_fields::AsMade(planned), name) << planned;
    EXPECT_EQ(name_fields::Fill(planned, {}), name) << planned;
  }
  EXPECT_EQ(name_fields::Literal("a\\{b{"), "a\\\\\\{b\\{");
}

// A "?" that ends a found name is its own, never the mark of an optional
// part; the backslashes before it read back as they were.
TEST(NameFields, AFoundQuestionMarkIsMadeAsFound) {
  struct Case {
    const char* found;
    const char* planned;
  };
  for (const Case c : {Case{"what?", "what\\?"}, Case{"a\\?", "a\\\\\\?"}, Case{"a\\\\?", "a\\\\\\\\\\?"},
                       Case{"a?b", "a?b"}, Case{"?", "\\?"}, Case{"\\?", "\\\\\\?"}, Case{"??", "?\\?"},
                       Case{"a\\??", "a\\?\\?"}, Case{"{yyyy}?", "\\{yyyy}\\?"}, Case{"{\\?", "\\{\\\\\\?"},
                       Case{"a?{", "a?\\{"}, Case{"{=w}?{", "\\{=w}?\\{"}, Case{"x\\", "x\\"}}) {
    SCOPED_TRACE(c.found);
    const std::string planned = name_fields::Literal(c.found);
    EXPECT_EQ(planned, c.planned);
    EXPECT_FALSE(name_fields::HoldsField(planned));
    EXPECT_EQ(name_fields::HoldsLiteralMark(planned), planned != c.found);
    EXPECT_EQ(name_fields::AsMade(planned), c.found);
    EXPECT_EQ(name_fields::AsMadeButSerials(planned), c.found);
    EXPECT_EQ(name_fields::Fill(planned, {}), c.found);
    EXPECT_EQ(name_fields::FillKeepingMarks(planned, {}), planned);
    EXPECT_FALSE(optional_parts::IsMarked(planned));
    EXPECT_EQ(optional_parts::AsMade(planned), planned);
    // In a path every name ends before a separator.
    const std::string path = "/" + std::string(c.found) + "/" + c.found;
    EXPECT_EQ(name_fields::Literal(path), "/" + planned + "/" + planned);
    EXPECT_EQ(name_fields::AsMade(name_fields::Literal(path)), path);
    EXPECT_FALSE(optional_parts::IsOptional(name_fields::Literal(path)));
  }
  // Before more of the same name a "?" is no end; before the mark only backslashes before it make one.
  std::string text;
  name_fields::AppendLiteral(text, "a?", name_fields::Ending::Open);
  name_fields::AppendLiteral(text, "b?", name_fields::Ending::BeforeMark);
  name_fields::AppendLiteral(text, "c\\?", name_fields::Ending::BeforeMark);
  EXPECT_EQ(text, "a?b?c\\\\\\?");
}

// An answer or a target's name ending in "?" fills a name with its own "?";
// a "?" typed after the field stays the mark.
TEST(NameFields, AFilledQuestionMarkIsNoMark) {
  name_fields::Values values{On(2026, 2, 3), {{"w", "x?"}, {"b", "x\\"}, {"c", "x\\?"}}};
  values.targetName = "t?";
  struct Case {
    const char* text;
    const char* kept;  // FillKeepingMarks
    bool marked;
    const char* made;  // as made, the mark gone
  };
  for (const Case c : {Case{"{=w}", "x\\?", false, "x?"}, Case{"{=w}?", "x??", true, "x?"},
                       Case{"{=c}?", "x\\\\\\??", true, "x\\?"}, Case{"{=w}b", "x?b", false, "x?b"},
                       Case{"{=b}?", "x\\\\?", true, "x\\"}, Case{"{対象フォルダ名}", "t\\?", false, "t?"},
                       Case{"{=w}{dd}", "x?03", false, "x?03"}, Case{"{yyyy}?", "2026?", true, "2026"}}) {
    SCOPED_TRACE(c.text);
    const std::string kept = name_fields::FillKeepingMarks(c.text, values);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(optional_parts::IsMarked(kept), c.marked);
    EXPECT_EQ(name_fields::AsMade(optional_parts::AsMade(kept)), c.made);
  }
  EXPECT_EQ(name_fields::Fill("{=w}", values), "x?");
}

TEST(NameFields, AsksEachWordOnceInOrderOfFirstUse) {
  name_fields::AskedWords words;
  for (const char* text :
       {"/{=案件名}", "/{=案件名}/{=担当}", "/{yyyy}", "/{=担当}{=案件名}", "/{=a/b}", "/\\{=見つけた名前}"})
    words.CollectFrom(text);
  EXPECT_EQ(words.Words(), (std::vector<std::string>{"案件名", "担当"}));
}

// Fields can be typed in the serial-name and rename dialogs: the name rule
// lets every one of them through.
TEST(NameFields, EveryFieldPassesTheNameRule) {
  // One recorder serves all the calls, so the check at the end covers every field.
  platform::RecordingDialogs dialogs("Branchwick");
  for (std::string_view field : name_fields::kDateFields)
    EXPECT_TRUE(folder_name::ValidateFolderName(std::string(field), dialogs)) << field;
  EXPECT_TRUE(folder_name::ValidateFolderName("{=案件名}", dialogs));
  EXPECT_TRUE(folder_name::ValidateFolderName("{date}_{=件名}", dialogs));
  // Comparing with an empty list, rather than testing for emptiness, prints any message that was
  // shown.
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

}  // namespace
