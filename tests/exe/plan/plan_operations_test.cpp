/*
 * Runs the plan commands on an AppState and compares the resulting entries. Delete is called
 * directly, while rename, insert and append go through BuildPlan, which takes its input from the
 * state: the selected index, the pending name and the serial settings. A rename needs
 * SplitSelectedEntry to run first on the selected entry. Renaming leaves the rows where they are,
 * whereas inserting under an entry puts the rows after it back in order.
 */
#include "EXE/plan/plan_operations.h"

#include <gtest/gtest.h>

#include "platform/recording/recording_dialogs.h"
#include "tests/support/plan_test_support.h"

namespace {

using Texts = std::vector<std::string>;

// The selected field counts rows after FillPlan has sorted the plan. In case_counts /A/y moves to
// the front, so row 1 is /a although /a is written first.
struct SubtreeCase {
  std::string name;
  Texts plan;
  int selected;
  std::string newName;  // for the rename; unused by the delete
  Texts expected;
};

void PrintTo(const SubtreeCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const testing::TestParamInfo<SubtreeCase>& info) { return info.param.name; }

class DeleteSelectedSubtreeTest : public testing::TestWithParam<SubtreeCase> {};

TEST_P(DeleteSelectedSubtreeTest, RemovesTheEntryAndEverythingBelowIt) {
  AppState state;
  FillPlan(state, GetParam().plan);
  state.selectedIndex = GetParam().selected;
  plan::DeleteSelectedSubtree(state);
  EXPECT_EQ(Entries(state.form.LstFolder), GetParam().expected);
}

// A subtree ends at the separator, not at a shared prefix: /ab survives the deletion of /a, and so
// does /A/y, whose parent differs in case. Two equal entries /a both go when one of them is
// selected.
INSTANTIATE_TEST_SUITE_P(
    Table, DeleteSelectedSubtreeTest,
    testing::Values(
        SubtreeCase{"subtree_with_sibling_prefix", {"/a", "/a/x", "/a/x/y", "/ab", "/b"}, 0, "", {"/ab", "/b"}},
        SubtreeCase{"last_entry", {"/a", "/b"}, 1, "", {"/a"}},
        SubtreeCase{"inner_entry", {"/a", "/a/x", "/b", "/b/y"}, 1, "", {"/a", "/b", "/b/y"}},
        SubtreeCase{"case_counts", {"/a", "/a/x", "/A/y"}, 1, "", {"/A/y"}},
        SubtreeCase{"duplicates_go_together", {"/a", "/a", "/b"}, 0, "", {"/b"}}),
    CaseName);

class RenameSelectedSubtreeTest : public testing::TestWithParam<SubtreeCase> {};

TEST_P(RenameSelectedSubtreeTest, RewritesInPlaceWithoutSorting) {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  FillPlan(state, GetParam().plan);
  state.selectedIndex = GetParam().selected;
  // Fills selectedParent and selectedLeaf from the selected row; the new name is then set against
  // that parent.
  plan::SplitSelectedEntry(state);
  state.pendingName = GetParam().newName;
  EXPECT_TRUE(plan::BuildPlan(PlanMode::RenameEntry, state, dialogs));
  EXPECT_EQ(Entries(state.form.LstFolder), GetParam().expected);
  // A rename that succeeds raises no dialog.
  EXPECT_TRUE(dialogs.events.empty());
}

// For inner_entry the parent /a is kept and the leaf changes, so /a/x becomes /a/y and its child
// /a/x/q becomes /a/y/q. The name goes in as typed, with its leading space and quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, RenameSelectedSubtreeTest,
    testing::Values(
        SubtreeCase{"top_entry_stays_unsorted", {"/a", "/a/x", "/ab", "/b"}, 0, "z", {"/z", "/z/x", "/ab", "/b"}},
        SubtreeCase{"inner_entry", {"/a", "/a/x", "/a/x/q"}, 1, "y", {"/a", "/a/y", "/a/y/q"}},
        SubtreeCase{"adds_nothing", {"/a", "/b"}, 0, "z", {"/z", "/b"}},
        SubtreeCase{"case_counts", {"/a", "/a/x", "/A/y"}, 1, "k", {"/A/y", "/k", "/k/x"}},
        SubtreeCase{"name_as_typed", {"/a", "/a/b"}, 1, " n \"q\"", {"/a", "/a/ n \"q\""}}),
    CaseName);

struct SplitCase {
  std::string entry;
  std::string parent;
  std::string leaf;
};

class SplitSelectedEntryTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSelectedEntryTest, CutsAtTheLastSeparator) {
  AppState state;
  // Both fields start with leftover text, so a split that skipped one would fail. This matters
  // most for /a, whose parent has to be written as empty.
  state.selectedParent = "stale";
  state.selectedLeaf = "stale";
  FillPlan(state, {GetParam().entry});
  state.selectedIndex = 0;
  plan::SplitSelectedEntry(state);
  EXPECT_EQ(state.selectedParent, GetParam().parent);
  EXPECT_EQ(state.selectedLeaf, GetParam().leaf);
}

// The leaf keeps its separator, so parent and leaf joined give the entry again: /a and /b make
// /a/b. A byte that is not valid UTF-8 passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Table, SplitSelectedEntryTest,
                         testing::Values(SplitCase{"/a/b", "/a", "/b"}, SplitCase{"/a", "", "/a"},
                                         SplitCase{"/a/b/\xff c", "/a/b", "/\xff c"}));

struct InsertCase {
  std::string name;
  Texts plan;
  int selected;
  Texts expected;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertUnderTest : public testing::TestWithParam<InsertCase> {};

// One unnumbered child named n under the selected entry.
TEST_P(InsertUnderTest, SplicesTheChildAndPutsTheTailBackInOrder) {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  FillPlan(state, GetParam().plan);
  // The text is read before the insertion so that the end of the test can check that selectedIndex
  // still points at the same entry.
  const std::string selected = state.form.LstFolder.TextAt(GetParam().selected);
  state.selectedIndex = GetParam().selected;
  state.pendingName = "n";
  state.serialPosition = SerialPosition::NoNumber;
  state.serialCount = 1;
  EXPECT_TRUE(plan::BuildPlan(PlanMode::InsertUnder, state, dialogs));
  EXPECT_EQ(Entries(state.form.LstFolder), GetParam().expected);
  EXPECT_EQ(state.form.LstFolder.TextAt(state.selectedIndex), selected);
}

// In among_children the rows after /a are /a/m, /a/o and /b; the new /a/n has to land between the
// first two and not directly below its parent.
INSTANTIATE_TEST_SUITE_P(Table, InsertUnderTest,
                         testing::Values(InsertCase{"before_a_tail", {"/a", "/b"}, 0, {"/a", "/a/n", "/b"}},
                                         InsertCase{"under_the_last_entry", {"/a", "/b"}, 1, {"/a", "/b", "/b/n"}},
                                         InsertCase{"among_children",
                                                    {"/a", "/a/m", "/a/o", "/b"},
                                                    0,
                                                    {"/a", "/a/m", "/a/n", "/a/o", "/b"}}),
                         [](const auto& info) { return info.param.name; });

TEST(InsertUnder, PutsATailLeftUnsortedByARenameBackInOrder) {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  FillPlan(state, {"/a", "/b", "/c"});
  state.selectedIndex = 1;
  plan::SplitSelectedEntry(state);
  state.pendingName = "z";
  ASSERT_TRUE(plan::BuildPlan(PlanMode::RenameEntry, state, dialogs));
  // The rename has left /z ahead of /c. Inserting under /a sorts the rows behind it, so the result
  // ends in /c, /z.
  ASSERT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/z", "/c"}));
  state.selectedIndex = 0;
  state.pendingName = "n";
  state.serialPosition = SerialPosition::NoNumber;
  EXPECT_TRUE(plan::BuildPlan(PlanMode::InsertUnder, state, dialogs));
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/a/n", "/c", "/z"}));
}

TEST(BuildPlan, AppendNewAddsToThePlanInOrderAndKeepsTheSelection) {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  FillPlan(state, {"/m"});
  state.selectedIndex = 0;
  state.pendingName = "x";
  state.serialPosition = SerialPosition::NumberLast;
  state.serialCount = 2;
  state.serialFormat = "0";
  // The new entries land at the top level although /m is selected. Numbers follow the name and
  // start at 1, so a count of 2 gives /x1 and /x2.
  EXPECT_TRUE(plan::BuildPlan(PlanMode::AppendNew, state, dialogs));
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/m", "/x1", "/x2"}));
  EXPECT_EQ(state.selectedIndex, 0);
}

}  // namespace
