#include "EXE/plan/plan_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EXE/plan/plan_operations.h"
#include "tests/support/plan_test_support.h"

namespace {

using Texts = std::vector<std::string>;

// The batch is sorted as it goes in, so selected is a row of the finished list and not a position
// in entries. The highlight is set last, once that row exists; -1 stands for no selection.
AppState StateWith(const Texts& entries, int selected = -1) {
  AppState state;
  state.form.LstFolder.AddSortedBatch(entries);
  state.selectedIndex = selected;
  state.form.LstFolder.Highlight(selected);
  return state;
}

// The command has to change the same state object that Begin and End are given, since the step
// comes from that state before and after it.
void Recorded(PlanHistory& history, AppState& state, const std::function<void()>& command) {
  history.Begin(state);
  command();
  history.End(state);
}

TEST(PlanHistoryTest, NothingToUndoAtFirst) {
  AppState state = StateWith({"/a"});
  PlanHistory history;
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Undo(state));
  EXPECT_FALSE(history.Redo(state));
  EXPECT_EQ(Entries(state.form.LstFolder), Texts{"/a"});
}

TEST(PlanHistoryTest, ACommandThatChangesNothingIsNoStep) {
  AppState state = StateWith({"/a", "/b"}, 0);
  PlanHistory history;
  // The selection moves from row 0 to row 1 while the entries stay equal, so a changed selection
  // alone must not make a step.
  Recorded(history, state, [&] { state.selectedIndex = 1; });
  Recorded(history, state, [&] { state.form.LstFolder.AddSortedBatch({}); });
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.MemoryBytes(), 0u);
}

TEST(PlanHistoryTest, UndoAndRedoOfADeleteBringBackPlanAndSelection) {
  AppState state = StateWith({"/a", "/a/x", "/a/x/y", "/ab", "/b"}, 0);
  PlanHistory history;
  // Rows 0 to 2 go and /ab stays, as it shares letters with /a but no separator. The selection is
  // cleared inside the command so that End sees -1, which is what Redo has to bring back.
  Recorded(history, state, [&] {
    plan::DeleteSelectedSubtree(state);
    state.selectedIndex = -1;
  });
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/ab", "/b"}));
  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/a/x", "/a/x/y", "/ab", "/b"}));
  EXPECT_EQ(state.selectedIndex, 0);
  EXPECT_EQ(state.form.LstFolder.HighlightedIndex(), 0);
  EXPECT_FALSE(history.CanUndo());
  ASSERT_TRUE(history.Redo(state));
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/ab", "/b"}));
  EXPECT_EQ(state.selectedIndex, -1);
  EXPECT_EQ(state.form.LstFolder.HighlightedIndex(), -1);
  EXPECT_TRUE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

TEST(PlanHistoryTest, ARenameLeftOutOfOrderComesBackOutOfOrder) {
  AppState state = StateWith({"/a", "/a/x", "/ab", "/b"}, 0);
  PlanHistory history;
  Recorded(history, state, [&] {
    // The split cuts /a into an empty parent and the leaf /a before the rename runs. The rename
    // then rewrites rows 0 and 1 where they stand, which leaves /z ahead of /ab.
    plan::SplitSelectedEntry(state);
    state.pendingName = "z";
    plan::RenameSelectedSubtree(state);
  });
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/z", "/z/x", "/ab", "/b"}));
  EXPECT_TRUE(state.form.LstFolder.MayBeOutOfOrder());
  history.Undo(state);
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/a/x", "/ab", "/b"}));
  history.Redo(state);
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/z", "/z/x", "/ab", "/b"}));
  // Sorted insertion then goes where it goes on the list the rename left.
  EXPECT_TRUE(state.form.LstFolder.MayBeOutOfOrder());
  // A second list gets the same rename with no history involved. Adding /z/y to both shows that
  // the redone list also takes new entries as a renamed one does, without fixing the row here.
  AppState renamed = StateWith({"/a", "/a/x", "/ab", "/b"}, 0);
  plan::SplitSelectedEntry(renamed);
  renamed.pendingName = "z";
  plan::RenameSelectedSubtree(renamed);
  state.form.LstFolder.AddSorted("/z/y");
  renamed.form.LstFolder.AddSorted("/z/y");
  EXPECT_EQ(Entries(state.form.LstFolder), Entries(renamed.form.LstFolder));
}

TEST(PlanHistoryTest, StepsUndoInTurnAndANewStepDropsTheRedos) {
  AppState state = StateWith({});
  PlanHistory history;
  Recorded(history, state, [&] { state.form.LstFolder.AddSortedBatch({"/a", "/b"}); });
  Recorded(history, state, [&] { state.form.LstFolder.AddSorted("/a/x"); });
  Recorded(history, state, [&] { state.form.LstFolder.Clear(); });
  history.Undo(state);
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/a/x", "/b"}));
  history.Undo(state);
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/b"}));
  // Two undone steps, the insertion of /a/x and the Clear, are waiting to be redone at this point;
  // recording /c discards them.
  Recorded(history, state, [&] { state.form.LstFolder.AddSorted("/c"); });
  EXPECT_FALSE(history.CanRedo());
  history.Undo(state);
  history.Undo(state);
  EXPECT_EQ(Entries(state.form.LstFolder), Texts{});
  EXPECT_FALSE(history.CanUndo());
}

TEST(PlanHistoryTest, TheOldestStepsGoWhenTheBudgetIsFull) {
  AppState state = StateWith({});
  // Room for a few small steps only.
  PlanHistory history(1000);
  for (int i = 0; i < 50; ++i) {
    Recorded(history, state, [&] { state.form.LstFolder.AddSorted("/n" + std::to_string(i)); });
  }
  EXPECT_LE(history.MemoryBytes(), 1000u);
  int undone = 0;
  while (history.Undo(state)) ++undone;
  EXPECT_GT(undone, 0);
  EXPECT_LT(undone, 50);
  // Each undo takes away one entry, so the entries left are those whose steps were dropped: if 10
  // steps could be undone, 40 entries remain.
  EXPECT_EQ(state.form.LstFolder.Count(), static_cast<std::size_t>(50 - undone));
}

TEST(PlanHistoryTest, AStepLargerThanTheBudgetIsNotKept) {
  AppState state = StateWith({"/a"});
  PlanHistory history(100);
  Recorded(history, state, [&] {
    std::vector<std::string> many;
    for (int i = 0; i < 100; ++i) many.push_back("/m" + std::to_string(i));
    state.form.LstFolder.AddSortedBatch(many);
  });
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.MemoryBytes(), 0u);
}

// Undoing a step whose other side is larger than what it kept: the redo
// step counts against the same budget.
TEST(PlanHistoryTest, RedoStepsStayWithinTheBudget) {
  Texts many;
  for (int i = 0; i < 100; ++i) many.push_back("/many" + std::to_string(1000 + i));
  for (const bool redoFits : {true, false}) {
    AppState state = StateWith({});
    PlanHistory probe;
    Recorded(probe, state, [&] { state.form.LstFolder.AddSorted("/a"); });
    const std::size_t small = probe.MemoryBytes();
    Recorded(probe, state, [&] { state.form.LstFolder.AddSortedBatch(many); });
    probe.Undo(state);
    const std::size_t redo = probe.MemoryBytes() - small;
    // Room for the redo step alone, or not even for that.
    const std::size_t budget = redoFits ? redo + small / 2 : redo - 1;
    state = StateWith({});
    PlanHistory history(budget);
    Recorded(history, state, [&] { state.form.LstFolder.AddSorted("/a"); });
    Recorded(history, state, [&] { state.form.LstFolder.AddSortedBatch(many); });
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(Entries(state.form.LstFolder), Texts{"/a"});
    EXPECT_LE(history.MemoryBytes(), budget);
    EXPECT_EQ(history.CanRedo(), redoFits);
    // The older undo step goes to make room; a redo step that cannot be kept goes alone.
    EXPECT_EQ(history.CanUndo(), !redoFits);
    if (redoFits) {
      ASSERT_TRUE(history.Redo(state));
      EXPECT_EQ(state.form.LstFolder.Count(), 101u);
    }
  }
}

TEST(PlanHistoryTest, UndoBringsBackTheSourceBox) {
  AppState state = StateWith({"/a"});
  state.form.txtPath[0] = "/home/u/src";
  PlanHistory history;
  Recorded(history, state, [&] {
    state.form.LstFolder.Clear();
    state.form.LstFolder.AddSorted("/p");
    state.form.txtPath[0] = "/home/u/p.bwplan";
  });
  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(state.form.txtPath[0], "/home/u/src");
  ASSERT_TRUE(history.Redo(state));
  EXPECT_EQ(state.form.txtPath[0], "/home/u/p.bwplan");
}

TEST(PlanHistoryTest, AReplacingStepOfAPlanLargerThanTheBudgetIsKnownBefore) {
  AppState state = StateWith({"/a", "/b/c"});
  const std::size_t bytes = PlanHistory::ReplacingStepBytes(state);
  for (const std::size_t budget : {bytes + 64, bytes - 1}) {
    AppState replaced = StateWith({"/a", "/b/c"});
    PlanHistory history(budget);
    Recorded(history, replaced, [&] {
      replaced.form.LstFolder.Clear();
      replaced.form.LstFolder.AddSorted("/new");
    });
    EXPECT_EQ(history.CanUndo(), budget > bytes) << budget;
  }
}

// Offsets past 4 GiB of text: each text still reads back whole.
TEST(PackedTextsTest, TextsPastFourGibibytesReadBack) {
  const std::string chunk(std::size_t{256} << 20, 'g');
  constexpr std::size_t kChunks = 16;
  PackedTexts texts;
  texts.Reserve(kChunks + 3, kChunks * chunk.size() + 16);
  texts.Append("first");
  for (std::size_t i = 0; i < kChunks; ++i) texts.Append(chunk);
  texts.Append("past");
  texts.Append("");
  ASSERT_EQ(texts.Count(), kChunks + 3);
  EXPECT_EQ(texts.At(0), "first");
  EXPECT_EQ(texts.At(kChunks).size(), chunk.size());
  EXPECT_EQ(texts.At(kChunks + 1), "past");
  EXPECT_EQ(texts.At(kChunks + 2), "");
  const PackedTexts slice = texts.Slice(kChunks + 1, kChunks + 3);
  ASSERT_EQ(slice.Count(), 2u);
  EXPECT_EQ(slice.At(0), "past");
  EXPECT_EQ(slice.At(1), "");
}

TEST(PlanHistoryTest, UndoOfAMillionEntryDeleteBringsEveryEntryBack) {
  Texts entries = {"/a"};
  for (int i = 0; i < 1000; ++i) {
    entries.push_back("/b/" + std::to_string(1000 + i));
    for (int j = 0; j < 999; ++j) entries.push_back("/b/" + std::to_string(1000 + i) + "/" + std::to_string(j));
  }
  // /b goes in after its million descendants, 1000 folders with 999 children each, and sorting
  // moves it up to row 1. That is why the row is selected after the list is built and its text is
  // checked before the delete.
  entries.push_back("/b");
  entries.push_back("/c");
  AppState state = StateWith(entries);
  const Texts before = Entries(state.form.LstFolder);
  state.selectedIndex = 1;
  state.form.LstFolder.Highlight(1);
  ASSERT_EQ(state.form.LstFolder.TextAt(1), "/b");
  PlanHistory history;
  Recorded(history, state, [&] { plan::DeleteSelectedSubtree(state); });
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/c"}));
  // Only the deleted range is kept, packed: far less than a string per entry.
  EXPECT_LT(history.MemoryBytes(), 1000000u * 16);
  history.Undo(state);
  EXPECT_TRUE(Entries(state.form.LstFolder) == before);
  history.Redo(state);
  EXPECT_EQ(Entries(state.form.LstFolder), (Texts{"/a", "/c"}));
}

}  // namespace
