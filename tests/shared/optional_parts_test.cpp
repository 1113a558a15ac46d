#include "shared/names/optional_parts.h"

#include <gtest/gtest.h>

#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "shared/names/filled_names.h"
#include "shared/names/folder_name.h"
#include "shared/names/plan_file_text.h"

namespace {

using Texts = std::vector<std::string>;
using Parts = platform::WordPrompt::Parts;
constexpr std::size_t kTop = Parts::kTop;

const name_fields::Date kDay = std::chrono::year{2026} / std::chrono::month{4} / std::chrono::day{1};

optional_parts::EntryAt At(const Texts& entries) {
  return [&entries](std::size_t i) -> const std::string& { return entries[i]; };
}

TEST(OptionalParts, AMarkIsOneQuestionMarkEndingAName) {
  struct Case {
    const char* name;
    bool marked;
  };
  for (const Case c : {Case{"海外対応?", true}, Case{"a?", true}, Case{"?", false}, Case{"a", false},
                       Case{"a?b", false}, Case{"", false},
                       // A "?" after an odd run of backslashes is a found name's own.
                       Case{"a\\?", false}, Case{"\\?", false}, Case{"a\\\\?", true}, Case{"a\\\\\\?", false},
                       Case{"a\\??", true}, Case{"\\\\?", true}}) {
    EXPECT_EQ(optional_parts::IsMarked(c.name), c.marked) << c.name;
  }
  EXPECT_TRUE(optional_parts::IsOptional("/案件/海外対応?"));
  EXPECT_FALSE(optional_parts::IsOptional("/案件?/資料"));
  EXPECT_EQ(optional_parts::AsMade("/案件?/海外対応?/資料"), "/案件/海外対応/資料");
  EXPECT_EQ(optional_parts::AsMade("/a??"), "/a?");
  EXPECT_EQ(optional_parts::AsMade("/a/b"), "/a/b");
  // The planned backslashes before a mark are doubled: half of them stay.
  EXPECT_EQ(optional_parts::AsMade("/a\\\\?/b\\?/c\\??"), "/a\\/b\\?/c\\?");
  EXPECT_FALSE(optional_parts::IsOptional("/案件?/what\\?"));
}

// A found "?" is written escaped, as it is made; the mark as it stands. Each reads back byte for byte.
TEST(OptionalParts, APlanFileTellsAFoundQuestionMarkFromTheMark) {
  struct Case {
    const char* planned;
    const char* written;
  };
  for (const Case c : {Case{"what\\?", "what%3F"}, Case{"\\?", "%3F"}, Case{"a\\\\\\?", "a%5C%3F"},
                       Case{"a??", "a%3F?"}, Case{"x\\\\\\??", "x%5C%3F?"}, Case{"a\\\\?", "a%5C?"},
                       Case{"\\{yyyy}\\?", "%7Byyyy}%3F"}, Case{"{yyyy}?", "{yyyy}?"}, Case{"a%3F\\?", "a%253F%3F"}}) {
    SCOPED_TRACE(c.planned);
    std::string written;
    plan_file::AppendName(written, c.planned);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(plan_file::ReadName(written), std::optional<std::string>(c.planned));
  }
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText("/what%3F\n/what%3F/a%5C%3F\n/b%3F?\n");
  ASSERT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, (Texts{"/b??", "/what\\?", "/what\\?/a\\\\\\?"}));
  EXPECT_FALSE(optional_parts::AnyOptional(2, At(Texts{read.entries[1], read.entries[2]})));
}

// The name rule takes the mark where the plan's names are given, and refuses a "?" anywhere else.
TEST(OptionalParts, TheNameRuleTakesTheMarkOnlyAtTheEnd) {
  struct Case {
    const char* name;
    bool planned;
    bool standard;
  };
  for (const Case c :
       {Case{"海外対応?", true, false}, Case{"a?", true, false}, Case{"?", false, false}, Case{"a??", false, false},
        Case{"a?b", false, false}, Case{"?a", false, false}, Case{".a?", false, false}, Case{"a*?", false, false},
        Case{"a", true, true}, Case{"{=案件名}?", true, false}}) {
    platform::RecordingDialogs dialogs("Branchwick");
    EXPECT_EQ(folder_name::ValidateFolderName(c.name, dialogs, folder_name::NameRule::Planned), c.planned) << c.name;
    EXPECT_EQ(dialogs.Messages(), c.planned ? Texts{} : Texts{folder_name::FolderNameMessage()}) << c.name;
    EXPECT_EQ(folder_name::IsAcceptedName(c.name), c.standard) << c.name;
    EXPECT_FALSE(folder_name::IsAcceptedName(c.name, folder_name::NameRule::Made) &&
                 std::string(c.name).ends_with('?'));
  }
}

TEST(OptionalParts, APlanTextKeepsTheMarkAsWritten) {
  const std::string text = "/案件\n/案件/海外対応?\n/案件/海外対応?/資料\n";
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(text);
  ASSERT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, (Texts{"/案件", "/案件/海外対応?", "/案件/海外対応?/資料"}));
  std::string written;
  plan_file::AppendName(written, "海外対応?");
  EXPECT_EQ(written, "海外対応?");
  // A "?" elsewhere is written escaped, and a line holding one as written is refused.
  written.clear();
  plan_file::AppendName(written, "a?b?");
  EXPECT_EQ(written, "a%3Fb?");
  EXPECT_EQ(plan_file::ReadPlanFileText("/a?b\n").problem, plan_file::Problem::RefusedName);
  EXPECT_EQ(plan_file::ReadPlanFileText("/a??\n").problem, plan_file::Problem::RefusedName);
  EXPECT_EQ(plan_file::ReadPlanFileText("/?\n").problem, plan_file::Problem::RefusedName);
}

TEST(OptionalParts, TheTreeTicksEverythingButTheMarkedEntries) {
  const Texts plan = {"/案件", "/案件/見積", "/案件/海外対応?", "/案件/海外対応?/英文", "/案件b", "/別"};
  const Parts parts = optional_parts::TreeOf(plan.size(), At(plan));
  EXPECT_EQ(parts.parent, (std::vector<std::size_t>{kTop, 0, 0, 2, kTop, kTop}));
  EXPECT_EQ(parts.checkable, (std::vector<bool>{true, false, true, false, false, false}));
  EXPECT_EQ(parts.ticked, (std::vector<bool>{true, true, false, true, true, true}));
  EXPECT_TRUE(optional_parts::AnyOptional(plan.size(), At(plan)));
  const Texts plain = {"/a", "/a/b"};
  EXPECT_FALSE(optional_parts::AnyOptional(plain.size(), At(plain)));
}

TEST(OptionalParts, AnUntickedParentLeavesOutEverythingBelowIt) {
  const Texts plan = {"/案件", "/案件/見積", "/案件/見積/01", "/案件/海外対応?", "/案件/海外対応?/英文", "/別"};
  const Parts parts = optional_parts::TreeOf(plan.size(), At(plan));
  struct Case {
    const char* name;
    std::vector<bool> ticked;
    Texts made;
  };
  for (const Case& c : {
           Case{"as_offered", parts.ticked, {"/案件", "/案件/見積", "/案件/見積/01", "/別"}},
           Case{"optional_ticked",
                {true, true, true, true, true, true},
                {"/案件", "/案件/見積", "/案件/見積/01", "/案件/海外対応", "/案件/海外対応/英文", "/別"}},
           // A parent partly ticked below is made with what is ticked.
           Case{"partly_ticked",
                {true, false, true, true, true, true},
                {"/案件", "/案件/海外対応", "/案件/海外対応/英文", "/別"}},
           Case{"top_unticked", {false, true, true, true, true, true}, {"/別"}},
       }) {
    Texts entries = plan;
    optional_parts::KeepMade(entries, optional_parts::MadeEntries(parts, c.ticked));
    EXPECT_EQ(entries, c.made) << c.name;
  }
}

// The form through the recording prompt: the parts chosen at OK, with the words when there are any.
struct FillCase {
  const char* name;
  Texts plan;
  std::vector<std::size_t> turnedOver;
  bool opens;
  Texts made;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class OptionalPartsFill : public testing::TestWithParam<FillCase> {};

TEST_P(OptionalPartsFill, LeavesOutWhatIsUnticked) {
  const FillCase& c = GetParam();
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  const bool asks = c.plan.front().find("{=") != std::string::npos;
  prompt.presses = {asks ? Texts{"青葉"} : Texts{}};
  prompt.turnedOver = c.turnedOver;
  std::vector<bool> made;
  const auto filled = filled_names::FillEntries(c.plan.size(), At(c.plan), {kDay, prompt}, "dup", {},
                                                filled_names::TakenName::Stops, &made);
  ASSERT_TRUE(filled);
  EXPECT_EQ(prompt.openings.size(), c.opens ? 1u : 0u);
  Texts entries = c.plan;
  for (const filled_names::FilledEntry& entry : *filled) entries[entry.index] = entry.text;
  optional_parts::KeepMade(entries, made);
  EXPECT_EQ(entries, c.made);
  EXPECT_EQ(dialogs.Messages(), Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionalPartsFill,
    testing::Values(
        FillCase{"neither_opens_nothing", {"/a", "/a/b"}, {}, false, {"/a", "/a/b"}},
        FillCase{"optional_without_fields_opens", {"/a", "/a/b?"}, {}, true, {"/a"}},
        // Found on disk: made as found, with nothing to choose.
        FillCase{"found_question_marks_open_nothing",
                 {"/a\\?", "/a\\?/b\\?", "/c\\\\\\?"},
                 {},
                 false,
                 {"/a\\?", "/a\\?/b\\?", "/c\\\\\\?"}},
        FillCase{"found_beside_optional", {"/a\\?", "/a\\?/b?", "/a\\?/c\\?"}, {}, true, {"/a\\?", "/a\\?/c\\?"}},
        FillCase{"optional_ticked", {"/a", "/a/b?", "/a/b?/c"}, {1}, true, {"/a", "/a/b", "/a/b/c"}},
        FillCase{"parent_unticked", {"/a", "/a/b", "/a/b/c", "/d"}, {}, false, {"/a", "/a/b", "/a/b/c", "/d"}},
        FillCase{"field_parent_unticked",
                 {"/{=案件名}", "/{=案件名}/見積", "/{=案件名}/見積/01", "/{=案件名}/契約"},
                 {1},
                 true,
                 {"/青葉", "/青葉/契約"}},
        FillCase{"field_with_optional", {"/{=案件名}", "/{=案件名}/海外?"}, {1}, true, {"/青葉", "/青葉/海外"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionalPartsFill, TheTreeNamesEachEntryAsMade) {
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses = {Texts{"青葉"}};
  const Texts plan = {"/{=案件名}", "/{=案件名}/海外対応?", "/{=案件名}/{yyyy}"};
  std::vector<bool> made;
  ASSERT_TRUE(filled_names::FillEntries(plan.size(), At(plan), {kDay, prompt}, "dup", {},
                                        filled_names::TakenName::Stops, &made));
  ASSERT_TRUE(prompt.openings.at(0).parts);
  EXPECT_EQ(prompt.openings[0].partNames, (Texts{"青葉", "海外対応", "2026"}));
  EXPECT_EQ(made, (std::vector<bool>{true, false, true}));
}

// A found "?" is named in the tree as it is made, its entry no optional part.
TEST(OptionalPartsFill, TheTreeNamesAFoundQuestionMarkAsMade) {
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses = {Texts{"青葉"}};
  const Texts plan = {"/{=案件名}", "/{=案件名}/what\\?", "/{=案件名}/a\\\\?"};
  std::vector<bool> made;
  ASSERT_TRUE(filled_names::FillEntries(plan.size(), At(plan), {kDay, prompt}, "dup", {},
                                        filled_names::TakenName::Stops, &made));
  ASSERT_TRUE(prompt.openings.at(0).parts);
  EXPECT_EQ(prompt.openings[0].partNames, (Texts{"青葉", "what?", "a\\"}));
  EXPECT_EQ(made, (std::vector<bool>{true, true, false}));
}

TEST(OptionalPartsFill, CancelMakesNothing) {
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses = {std::nullopt};
  const Texts plan = {"/a", "/a/b?"};
  std::vector<bool> made;
  EXPECT_FALSE(filled_names::FillEntries(plan.size(), At(plan), {kDay, prompt}, "dup", {},
                                         filled_names::TakenName::Stops, &made));
}

}  // namespace
