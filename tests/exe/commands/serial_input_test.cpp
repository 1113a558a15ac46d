#include "EXE/commands/serial_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_operations.h"
#include "EXE/plan/serial_names.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_name.h"
#include "tests/support/plan_test_support.h"

namespace {

using Texts = std::vector<std::string>;

const std::string kNotNumber = branchwick_message::kCountNotNumber;
const std::string kOutOfRange = branchwick_message::kCountOutOfRange;
const std::string kNameMissing = branchwick_message::kNameMissing;

struct NumberCase {
  std::string text;
  // nullopt means the text is no number at all, which is something else than a number out of
  // range: "-5" is read as -5 here and refused only by CheckSerialInput.
  std::optional<double> value;
};

// The quotes make blanks and the empty string visible in a failure.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CountReading : public testing::TestWithParam<NumberCase> {};

// A half goes to the even neighbour: .5 gives 0, 1.5 and 2.5 both give 2, and 3.5 gives 4. Other
// fractions go to the nearest number, so 2.6 gives 3.
TEST_P(CountReading, RoundsHalvesToEven) { EXPECT_EQ(commands::ReadCountNumber(GetParam().text), GetParam().value); }

// A blank before or after the number is ignored, but one inside it is not. One sign may stand in
// front, "5." and ".5" count as numbers, and an exponent such as "1e2" does not.
INSTANTIATE_TEST_SUITE_P(Table, CountReading,
                         testing::Values(NumberCase{"01", 1}, NumberCase{"7", 7}, NumberCase{" 7", 7},
                                         NumberCase{"7 ", 7}, NumberCase{"-5", -5}, NumberCase{"+3", 3},
                                         NumberCase{".5", 0}, NumberCase{"1.5", 2}, NumberCase{"2.5", 2},
                                         NumberCase{"3.5", 4}, NumberCase{"2.6", 3}, NumberCase{"5.", 5},
                                         NumberCase{"99", 99}, NumberCase{"", std::nullopt},
                                         NumberCase{" ", std::nullopt}, NumberCase{"ab", std::nullopt},
                                         NumberCase{".", std::nullopt}, NumberCase{"-", std::nullopt},
                                         NumberCase{"1-", std::nullopt}, NumberCase{"1..2", std::nullopt},
                                         NumberCase{"1e2", std::nullopt}, NumberCase{"+-1", std::nullopt},
                                         NumberCase{"1 2", std::nullopt}, NumberCase{"\xef\xbc\x91", std::nullopt}));

// The messages and focus moves expected from one check of an edited form; both lists are empty
// when the form is accepted.
struct CheckCase {
  std::string name;
  std::function<void(Form2&)> edit;
  Texts messages;
  // Names of the boxes the focus went to: a refused form sends the user to the box at fault.
  Texts focus;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckInput : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckInput, RefusesWithItsMessageAndFocus) {
  Form2 form;
  GetParam().edit(form);
  platform::RecordingDialogs dialogs("Branchwick");
  // An empty message list doubles as the expected result: the check returns true exactly when it
  // has nothing to say.
  EXPECT_EQ(commands::CheckSerialInput(form, dialogs), GetParam().messages.empty());
  EXPECT_EQ(dialogs.Messages(), GetParam().messages);
  EXPECT_EQ(dialogs.FocusMoves(), GetParam().focus);
}

// The range is tested after rounding, so ".5" becomes 0 and is refused as out of range, not as no
// number. An empty name is fine with numbering on, because the number alone makes a name; with
// numbering off nothing would be left, so a blank name is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckInput,
    testing::Values(CheckCase{"defaults", [](Form2&) {}, {}, {}},
                    CheckCase{"count_zero", [](Form2& f) { f.txtCnt = "0"; }, {kOutOfRange}, {"txtCnt"}},
                    CheckCase{"count_negative", [](Form2& f) { f.txtCnt = "-5"; }, {kOutOfRange}, {"txtCnt"}},
                    CheckCase{"count_rounds_to_zero", [](Form2& f) { f.txtCnt = ".5"; }, {kOutOfRange}, {"txtCnt"}},
                    CheckCase{"count_99", [](Form2& f) { f.txtCnt = "99"; }, {}, {}},
                    CheckCase{"count_empty", [](Form2& f) { f.txtCnt = ""; }, {kNotNumber}, {"txtCnt"}},
                    CheckCase{"count_letters", [](Form2& f) { f.txtCnt = "ab"; }, {kNotNumber}, {"txtCnt"}},
                    CheckCase{"numbered_empty_name", [](Form2& f) { f.txtName = ""; }, {}, {}},
                    CheckCase{"unnumbered_ignores_count",
                              [](Form2& f) {
                                // With numbering off the count is not used, so even "ab" in its
                                // box must not stop the user.
                                f.OptNoFlag = 2;
                                f.txtCnt = "ab";
                              },
                              {},
                              {}},
                    CheckCase{"unnumbered_blank_name",
                              [](Form2& f) {
                                f.OptNoFlag = 2;
                                f.txtName = "   ";
                              },
                              {kNameMissing},
                              {"txtName"}}),
    [](const auto& info) { return info.param.name; });

// One form in, the generated names out, before anything is put into the plan.
struct ExpandCase {
  std::string name;
  std::function<void(Form2&)> edit;
  Texts batch;  // in the order generated; empty: refused
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.name; }

class ExpandNew : public testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandNew, GeneratesTheNamesInOrder) {
  Form2 form;
  GetParam().edit(form);
  AppState state;
  // Set before OK is pressed: AppendNew makes top-level entries, so no selected parent is needed.
  state.planMode = PlanMode::AppendNew;
  platform::RecordingDialogs dialogs("Branchwick");
  SerialSession session{form};
  const bool accepted = commands::ClickSerialOk(session, state, dialogs);
  EXPECT_EQ(accepted, !GetParam().batch.empty());
  // The session must carry the same answer as the return value.
  EXPECT_EQ(session.accepted, accepted);
  if (!accepted) {
    // The refused cases in this table all fail on the folder name rule, so one message fits them.
    EXPECT_EQ(dialogs.Messages(), Texts{folder_name::FolderNameMessage()});
    return;
  }
  std::vector<std::string> batch;
  // Works from what ClickSerialOk left in the state; calling it without an accepted OK would have
  // no name or count to expand.
  plan::ExpandNewNames(state.pendingName, batch, state);
  EXPECT_EQ(batch, GetParam().batch);
  EXPECT_TRUE(dialogs.events.empty());
}

// Builds an edit that puts the number behind the name, with digits as the wanted width.
auto NumberAfter(std::string count, int digits) {
  return [count, digits](Form2& f) {
    f.txtCnt = count;
    // The box stores the position of the choice, counted from 0, so two digits are choice 1 and
    // five digits choice 4.
    f.cmbLen = digits - 1;
    // 1 puts the number after the name; the default puts it in front.
    f.OptNo = 1;
  };
}

// The width is a minimum padded with zeros: two digits give "/test01", while one digit runs on
// from "/test9" to "/test10". The name rule applies to the finished name: ".x" with the number in
// front gives "1.x" and passes, but with the number behind it ".x1" still starts with a dot and is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpandNew,
    testing::Values(ExpandCase{"defaults", [](Form2&) {}, {"/1test"}},
                    ExpandCase{"three_with_two_digits_after", NumberAfter("3", 2), {"/test01", "/test02", "/test03"}},
                    ExpandCase{"twelve_with_one_digit",
                               NumberAfter("12", 1),
                               {"/test1", "/test2", "/test3", "/test4", "/test5", "/test6", "/test7", "/test8",
                                "/test9", "/test10", "/test11", "/test12"}},
                    ExpandCase{"five_digits_first",
                               [](Form2& f) {
                                 f.txtCnt = "2";
                                 f.cmbLen = 4;
                               },
                               {"/00001test", "/00002test"}},
                    ExpandCase{"no_number_ignores_the_count",
                               [](Form2& f) {
                                 f.OptNoFlag = 2;
                                 f.txtCnt = "5";
                               },
                               {"/test"}},
                    ExpandCase{"empty_name_numbers_alone",
                               [](Form2& f) {
                                 f.txtName = "";
                                 // NumberAfter returns a function, called here at once on the same
                                 // form; it does not touch txtName, so the name stays empty.
                                 NumberAfter("2", 2)(f);
                               },
                               {"/01", "/02"}},
                    ExpandCase{"dot_name_number_first", [](Form2& f) { f.txtName = ".x"; }, {"/1.x"}},
                    ExpandCase{"dot_name_number_after",
                               [](Form2& f) {
                                 f.txtName = ".x";
                                 f.OptNo = 1;
                               },
                               {}},
                    ExpandCase{"forbidden_character", [](Form2& f) { f.txtName = "a*b"; }, {}}),
    [](const auto& info) { return info.param.name; });

// Takes the session from OpenSerialSession and not from a bare Form2, so it covers the values the
// dialog really opens with, and goes on to BuildPlan. A plain TEST can share the name ExpandNew,
// as the table's tests are registered as Table/ExpandNew.
TEST(ExpandNew, TheNewCommandPlansTheDefaults) {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  state.planMode = PlanMode::AppendNew;
  SerialSession session = commands::OpenSerialSession();
  ASSERT_TRUE(commands::ClickSerialOk(session, state, dialogs));
  EXPECT_TRUE(session.accepted);
  ASSERT_TRUE(plan::BuildPlan(state.planMode, state, dialogs));
  EXPECT_EQ(Entries(state.form.LstFolder), Texts{"/1test"});
}

// accepted and messages are separate here, since a numbered run can be accepted and still report
// the names it leaves out.
struct InsertCase {
  std::string name;
  Texts plan;
  std::function<void(Form2&)> edit;
  bool accepted;
  Texts messages;
  Texts result;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class ExpandInsert : public testing::TestWithParam<InsertCase> {};

// Every case inserts under the first entry, /a.
TEST_P(ExpandInsert, LeavesOutTheNamesAlreadyPlanned) {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  FillPlan(state, GetParam().plan);
  // InsertUnder takes the parent from the selected entry, so this has to be set before OK, which
  // already looks for the name below it.
  state.selectedIndex = 0;
  state.planMode = PlanMode::InsertUnder;
  Form2 form;
  GetParam().edit(form);
  SerialSession session{form};
  const bool accepted = commands::ClickSerialOk(session, state, dialogs);
  EXPECT_EQ(accepted, GetParam().accepted);
  EXPECT_EQ(session.accepted, accepted);
  // The plan is built only after an accepted OK; after a refusal the list must still equal the
  // plan it started with.
  if (accepted) {
    EXPECT_TRUE(plan::BuildPlan(state.planMode, state, dialogs));
  }
  EXPECT_EQ(dialogs.Messages(), GetParam().messages);
  EXPECT_EQ(Entries(state.form.LstFolder), GetParam().result);
}

const std::string kInList = branchwick_message::kAlreadyPlanned;
const std::string kSameName = branchwick_message::kSameName;

INSTANTIATE_TEST_SUITE_P(
    Table, ExpandInsert,
    testing::Values(
        InsertCase{"unnumbered_already_planned_ignoring_case",
                   {"/a", "/a/Test"},
                   [](Form2& f) { f.OptNoFlag = 2; },
                   false,
                   {"/a/test" + kCrLf + kInList},
                   {"/a", "/a/Test"}},
        InsertCase{
            "unnumbered_new_child", {"/a", "/b"}, [](Form2& f) { f.OptNoFlag = 2; }, true, {}, {"/a", "/a/test", "/b"}},
        InsertCase{"optional_child",
                   {"/a", "/b"},
                   [](Form2& f) {
                     f.OptNoFlag = 2;
                     f.txtName = "海外対応?";
                   },
                   true,
                   {},
                   {"/a", "/a/海外対応?", "/b"}},
        InsertCase{"mark_inside_the_name",
                   {"/a"},
                   [](Form2& f) {
                     f.OptNoFlag = 2;
                     f.txtName = "a?b";
                   },
                   false,
                   {folder_name::FolderNameMessage()},
                   {"/a"}},
        InsertCase{"numbered_earlier_run_skipped",
                   {"/a", "/a/test01", "/a/test02"},
                   NumberAfter("3", 2),
                   true,
                   {"/a/test01" + kCrLf + kSameName, "/a/test02" + kCrLf + kSameName},
                   {"/a", "/a/test01", "/a/test02", "/a/test03"}},
        InsertCase{"numbered_compares_only_the_next_entry",
                   {"/a", "/a/b", "/a/test02"},
                   NumberAfter("3", 2),
                   true,
                   {},
                   {"/a", "/a/b", "/a/test01", "/a/test02", "/a/test02", "/a/test03"}}),
    [](const auto& info) { return info.param.name; });

TEST(SerialDialog, CancelLeavesPlanModeZero) {
  AppState state;
  state.planMode = PlanMode::InsertUnder;
  // Starts as accepted, so the test shows that Cancel clears the flag and does not merely leave it
  // false.
  SerialSession session{Form2{}, true};
  commands::ClickSerialCancel(session, state);
  EXPECT_EQ(state.planMode, PlanMode::ScanContents);
  EXPECT_FALSE(session.accepted);
}

// position is the number the spinner holds itself and may differ from the text in the box; written
// is the text that goes back into the box.
struct StepCase {
  std::string box;
  int position;
  int step;
  std::string written;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << '"' << c.box << "\" " << c.step; }

class SpinnerStep : public testing::TestWithParam<StepCase> {};

// The box wins over the spinner's own position if it holds a number: "50" with position 1 steps
// down to "49". Otherwise the position is used, so "ab" with position 5 steps up to "6".
TEST_P(SpinnerStep, ContinuesFromTheBoxWithinItsRange) {
  // The arguments are the upper limit, the lower limit and the starting position, in that order.
  CountSpinner spinner = commands::CreateCountSpinner(99, 0, 1);
  spinner.position = GetParam().position;
  EXPECT_EQ(commands::StepCountSpinner(spinner, GetParam().box, GetParam().step), GetParam().written);
}

// Results stay within 0 to 99, so a step past either end repeats the limit. A box below the range
// is first brought to its edge: "-5" counts as 0, and one step up gives "1", not "-4". The text is
// written without a leading zero, so "01" becomes "2".
INSTANTIATE_TEST_SUITE_P(Table, SpinnerStep,
                         testing::Values(StepCase{"01", 1, 1, "2"}, StepCase{"01", 1, -1, "0"},
                                         StepCase{"0", 0, -1, "0"}, StepCase{"99", 99, 1, "99"},
                                         StepCase{"50", 1, -1, "49"}, StepCase{" 7", 1, 1, "8"},
                                         StepCase{"ab", 5, 1, "6"}, StepCase{"", 5, -1, "4"},
                                         StepCase{"-5", 1, 1, "1"}));

// The lower limit is 0 although CheckSerialInput refuses a count of 0, so the spinner can reach a
// value that OK then turns down.
TEST(SpinnerStep, StartsAtItsPositionWithinItsRange) {
  const CountSpinner spinner = commands::CreateCountSpinner(99, 0, 1);
  EXPECT_EQ(spinner.position, 1);
  EXPECT_EQ(spinner.lower, 0);
  EXPECT_EQ(spinner.upper, 99);
}

}  // namespace
