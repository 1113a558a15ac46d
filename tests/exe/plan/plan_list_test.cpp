#include "EXE/plan/plan_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "shared/names/plan_order.h"
#include "shared/names/text_order.h"
#include "tests/support/plan_test_support.h"

namespace {

using Texts = std::vector<std::string>;

// The separator ranks below the other characters, so /a/x comes before /ab, and case twins are
// separate folders: /A stands ahead of /a and does not come between /a and its children.
TEST(PlanList, KeepsEveryFolderDirectlyBeforeTheFoldersBelowIt) {
  PlanList list;
  for (const char* entry : {"/b", "/ab", "/a/y", "/a", "/a/x", "/A"}) list.AddSorted(entry);
  EXPECT_EQ(Entries(list), (Texts{"/A", "/a", "/a/x", "/a/y", "/ab", "/b"}));
}

TEST(PlanList, TextPastTheEndReadsAsEmpty) {
  PlanList list;
  list.AddSorted("/a");
  EXPECT_EQ(list.TextAt(1), "");
  EXPECT_EQ(list.TextAt(1000), "");
}

struct BatchCase {
  std::string name;
  Texts list;
  Texts batch;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class AddSortedBatch : public testing::TestWithParam<BatchCase> {};

TEST_P(AddSortedBatch, GivesWhatInsertingEachInTurnGives) {
  PlanList oneByOne;
  PlanList batched;
  for (const std::string& entry : GetParam().list) {
    oneByOne.AddSorted(entry);
    batched.AddSorted(entry);
  }
  for (const std::string& entry : GetParam().batch) oneByOne.AddSorted(entry);
  batched.AddSortedBatch(GetParam().batch);
  EXPECT_EQ(Entries(batched), Entries(oneByOne));
}

// No case states an expected list, since inserting one by one supplies it. In separator_below_all
// the space and the hyphen have lower byte values than the slash, so a plain byte comparison would
// put "/a b" and /a-b between /a and /a/b.
INSTANTIATE_TEST_SUITE_P(Cases, AddSortedBatch,
                         testing::Values(BatchCase{"into_empty", {}, {"/b", "/a/x", "/a"}},
                                         BatchCase{"duplicates_stay", {"/a", "/b"}, {"/a", "/b", "/a"}},
                                         BatchCase{"case_twins", {"/a", "/B"}, {"/A", "/b", "/a/X", "/a/x"}},
                                         BatchCase{"separator_below_all", {"/a-b", "/a"}, {"/a/b", "/a b", "/a0"}},
                                         BatchCase{"non_utf8", {"/\xff"}, {"/\xfe", "/\xff/a", "/z"}}),
                         [](const auto& info) { return info.param.name; });

// The few short names make duplicates, case twins and parents with children turn up often even in
// small lists.
Texts ShortPaths(std::mt19937& random, std::size_t count) {
  return RandomPaths(random, {"a", "A", "b", "c", "ab", "a-", "z"}, count, 3);
}

// A list in order whose entries were then rewritten in place, as a rename does.
void FillOutOfOrder(PlanList& list, std::mt19937& random) {
  // Adding 1 gives between 1 and 12 paths; an empty list would make the remainder by list.Count()
  // below a division by zero.
  list.AddSortedBatch(ShortPaths(random, 1 + random() % 12));
  const Texts replacements = ShortPaths(random, 1 + random() % 4);
  for (const std::string& text : replacements) list.ReplaceAt(random() % list.Count(), text);
}

TEST(PlanList, BatchGivesWhatInsertingEachInTurnGivesOnAListLeftOutOfOrder) {
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    const std::mt19937 start = random;
    PlanList oneByOne;
    FillOutOfOrder(oneByOne, random);
    // Putting the saved generator back replays the same numbers, so the second list gets the same
    // entries and the same replacements as the first.
    random = start;
    PlanList batched;
    FillOutOfOrder(batched, random);
    ASSERT_EQ(Entries(batched), Entries(oneByOne));
    // Between 0 and 7 entries, so the empty batch is met as well.
    const Texts batch = ShortPaths(random, random() % 8);
    for (const std::string& entry : batch) oneByOne.AddSorted(entry);
    batched.AddSortedBatch(batch);
    ASSERT_EQ(Entries(batched), Entries(oneByOne)) << "round " << round;
  }
}

TEST(PlanList, OnAListLeftOutOfOrderANewChildFollowsItsParent) {
  PlanList list;
  list.AddSortedBatch({"/a", "/b", "/c", "/d", "/e"});
  // The list is now /a, /b, /z, /d, /e. A search that compared /d/n with /z in the middle would
  // turn to the front half and miss the parent in row 3.
  list.ReplaceAt(2, "/z");
  list.AddSorted("/d/n");
  EXPECT_EQ(Entries(list), (Texts{"/a", "/b", "/z", "/d", "/d/n", "/e"}));
}

// Below an entry of a list left out of order, a batch goes among the entries
// below it as inserting each in turn into them alone would put it; nothing
// outside them moves.
TEST(PlanList, BatchBelowAnEntryStaysAmongTheEntriesBelowIt) {
  std::mt19937 random(17);
  for (int round = 0; round < 2000; ++round) {
    PlanList list;
    FillOutOfOrder(list, random);
    const Texts before = Entries(list);
    const std::size_t top = random() % before.size();
    std::size_t end = top + 1;
    while (end < before.size() && before[end].rfind(before[top] + "/", 0) == 0) ++end;
    Texts batch;
    for (const std::string& name : ShortPaths(random, random() % 6)) batch.push_back(before[top] + name);
    plan_order::StableSort(batch);
    PlanList below;
    below.ReplaceRange(0, 0, Texts(before.begin() + top + 1, before.begin() + end), true);
    for (const std::string& entry : batch) below.AddSorted(entry);
    Texts expected(before.begin(), before.begin() + top + 1);
    for (const std::string& entry : Entries(below)) expected.push_back(entry);
    expected.insert(expected.end(), before.begin() + end, before.end());
    list.AddSortedBelow(top, end, batch);
    ASSERT_EQ(Entries(list), expected) << "round " << round;
  }
}

TEST(PlanList, OrdersAsThePlanOrderDoes) {
  Texts texts = {"/a/b",  "/A/b",    "/a-b", "/a",         "/ab",        "/\xc3\xa9", "/\xc3\x89/x", "/e",
                 "/\xff", "/\xfe/a", "/Z",   "/z\xc3\xa9", "/z\xc3\x89", "/b c",      "/b/c",        "/\xef\xbd\x81"};
  PlanList list;
  list.AddSortedBatch(texts);
  // The sort is stable so that texts the comparison treats as equal keep the order in which they
  // were given, which fixes the expected list.
  std::stable_sort(texts.begin(), texts.end(), text_order::PlanOrderLess());
  EXPECT_EQ(Entries(list), texts);
}

class RecordingObserver : public PlanList::Observer {
 public:
  void PlanAboutToReset() override { log.push_back("about"); }
  void PlanReset() override { log.push_back("reset"); }
  void EntryChanged(std::size_t index) override { log.push_back("changed " + std::to_string(index)); }
  Texts log;
};

TEST(PlanList, TellsTheViewAroundEveryChange) {
  PlanList list;
  RecordingObserver observer;
  list.SetObserver(&observer);
  list.AddSortedBatch({"/a", "/a/x", "/b"});
  // Rows 0 and 1 have their leading /a replaced by /z. The rows keep their numbers, so the
  // observer hears of each one alone; adding and removing shift rows and are reported as a reset,
  // with a call before and after.
  list.ReplacePrefix(0, 2, 2, "/z");
  list.RemoveAt(2);
  EXPECT_EQ(observer.log, (Texts{"about", "reset", "changed 0", "changed 1", "about", "reset"}));
  EXPECT_EQ(Entries(list), (Texts{"/z", "/z/x"}));
}

// A copy is a plan of its own: no view hears of its changes and no history
// notes them. Copied onto the shown list, it is a change of that list.
TEST(PlanList, ACopyIsWatchedByNoOne) {
  PlanList shown;
  shown.AddSortedBatch({"/a", "/b"});
  RecordingObserver observer;
  shown.SetObserver(&observer);
  int watched = 0;
  shown.WatchNextChange([&watched] { ++watched; });
  PlanList copy = shown;
  copy.ReplaceAt(0, "/z");
  copy.AddSorted("/c");
  EXPECT_TRUE(observer.log.empty());
  EXPECT_EQ(watched, 0);
  shown = copy;
  EXPECT_EQ(observer.log, (Texts{"about", "reset"}));
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(Entries(shown), (Texts{"/z", "/b", "/c"}));
}

TEST(PlanList, TakeTailMovesTheRestOutInOrder) {
  PlanList list;
  list.AddSortedBatch({"/a", "/b", "/c"});
  EXPECT_EQ(list.TakeTail(1), (Texts{"/b", "/c"}));
  EXPECT_EQ(Entries(list), Texts{"/a"});
  // The start row now equals the count, which gives an empty result and leaves /a in place.
  EXPECT_TRUE(list.TakeTail(1).empty());
}

// As an undo puts a step back and an opened file replaces the plan: a part,
// the whole list, or an empty one; the highlight stays as it is.
TEST(PlanList, ReplaceRangePutsTheTextsInPlaceOfThePart) {
  struct Case {
    Texts list;
    std::size_t first;
    std::size_t count;
    Texts texts;
    Texts expected;
  };
  const std::vector<Case> cases = {
      {{"/a", "/b", "/c"}, 1, 1, {"/x", "/y"}, {"/a", "/x", "/y", "/c"}},
      {{"/a", "/b", "/c"}, 0, 2, {"/x"}, {"/x", "/c"}},
      {{"/a", "/b", "/c"}, 0, 3, {"/x", "/y"}, {"/x", "/y"}},
      {{"/a", "/b"}, 0, 9, {"/z"}, {"/z"}},
      {{}, 0, 0, {"/x", "/y"}, {"/x", "/y"}},
      {{"/a"}, 0, 1, {}, {}},
  };
  for (const Case& c : cases) {
    PlanList list = PlanOf(c.list);
    list.Highlight(0);
    list.ReplaceRange(c.first, c.count, c.texts, true);
    EXPECT_EQ(Entries(list), c.expected);
    EXPECT_TRUE(list.MayBeOutOfOrder());
    EXPECT_EQ(list.HighlightedIndex(), 0);
    list.ReplaceRange(0, list.Count(), c.expected, false);
    EXPECT_FALSE(list.MayBeOutOfOrder());
  }
}

TEST(PlanList, ClearRemovesTheHighlight) {
  PlanList list;
  list.AddSorted("/a");
  list.Highlight(0);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.HighlightedIndex(), -1);
}

TEST(PlanList, RemovingTheHighlightedEntryDropsTheHighlight) {
  PlanList list;
  list.AddSortedBatch({"/a", "/b", "/c"});
  list.Highlight(0);
  list.RemoveAt(2);
  EXPECT_EQ(list.HighlightedIndex(), 0);
  list.Highlight(1);
  // Row 1 is both the highlighted row and the last one left after the removal above, so the
  // highlight has to go and must not slide to a neighbour.
  list.RemoveRange(1, 1);
  EXPECT_EQ(list.HighlightedIndex(), -1);
}

}  // namespace
