#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "EXE/plan/app_state.h"
#include "EXE/plan/packed_texts.h"

// Undo and redo of the plan. Every command that changes the plan is one
// step; a step keeps only the range of entries that changed, packed, and the
// selection around it, so undoing the delete of a million entries puts back
// just those. The steps together stay within a memory budget: the oldest go
// first.
class PlanHistory {
 public:
  explicit PlanHistory(std::size_t budgetBytes = kUndoBudgetBytes) : budgetBytes_(budgetBytes) {}

  // About what the step of a command that replaces every entry of the plan
  // keeps; one larger than the budget is not kept, and every older step goes
  // with it.
  static std::size_t ReplacingStepBytes(const AppState& state);

  // Around a command: Begin watches the plan, which is noted only when it is
  // about to change; End keeps what changed as a step. A command that leaves
  // the plan alone costs nothing.
  void Begin(AppState& state);
  void End(AppState& state);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The plan, the selection and the source box of before the last step;
  // false when none.
  bool Undo(AppState& state);
  // The plan and the selection of after the last undone step.
  bool Redo(AppState& state);

  // What the kept steps take, undo and redo steps alike.
  std::size_t MemoryBytes() const { return memoryBytes_; }

 private:
  struct Selection {
    int selectedIndex = -1;
    int highlighted = -1;
  };
  // The entries from `first` on that the step exchanges: `currentCount` in
  // the plan now, `other` to put in their place.
  struct Step {
    std::size_t first = 0;
    std::size_t currentCount = 0;
    PackedTexts other;
    bool otherMayBeOutOfOrder = false;
    Selection otherSelection;
    std::string otherSourceBox;
    std::size_t MemoryBytes() const { return sizeof(Step) + other.MemoryBytes() + otherSourceBox.capacity(); }
  };
  struct Snapshot {
    PackedTexts entries;
    bool mayBeOutOfOrder = false;
    Selection selection;
    std::string sourceBox;
  };

  static Selection SelectionOf(const AppState& state);
  // Exchanges the step's range with the plan; the step then holds the other side.
  static void Exchange(Step& step, AppState& state);
  // The last of the steps, taken off and exchanged with the plan.
  Step TakeLast(std::deque<Step>& steps, AppState& state);
  void Keep(Step step);
  // Within the budget again: the oldest undo steps go first, then the redo
  // steps farthest from the plan as it is.
  void Trim();
  void Forget(std::deque<Step>& steps);

  std::size_t budgetBytes_;
  std::size_t memoryBytes_ = 0;
  Selection selectionBefore_;
  std::string sourceBoxBefore_;
  std::optional<Snapshot> before_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
};
