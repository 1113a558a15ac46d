#include "EXE/plan/plan_history.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

std::size_t BytesOf(const PlanList& plan, std::size_t first, std::size_t last) {
  std::size_t bytes = 0;
  for (std::size_t i = first; i < last; ++i) bytes += plan.TextAt(i).size();
  return bytes;
}

}  // namespace

std::size_t PlanHistory::ReplacingStepBytes(const AppState& state) {
  const PlanList& plan = state.form.LstFolder;
  return sizeof(Step) + BytesOf(plan, 0, plan.Count()) + plan.Count() * sizeof(std::uint32_t) +
         state.form.txtPath[0].size();
}

PlanHistory::Selection PlanHistory::SelectionOf(const AppState& state) {
  return {state.selectedIndex, state.form.LstFolder.HighlightedIndex()};
}

void PlanHistory::Begin(AppState& state) {
  before_.reset();
  // The selection as the command found it: it may move it before it changes the plan.
  selectionBefore_ = SelectionOf(state);
  sourceBoxBefore_ = state.form.txtPath[0];
  const PlanList& plan = state.form.LstFolder;
  state.form.LstFolder.WatchNextChange([this, &plan] {
    Snapshot snapshot;
    snapshot.entries.Reserve(plan.Count(), BytesOf(plan, 0, plan.Count()));
    for (std::size_t i = 0; i < plan.Count(); ++i) snapshot.entries.Append(plan.TextAt(i));
    snapshot.mayBeOutOfOrder = plan.MayBeOutOfOrder();
    snapshot.selection = selectionBefore_;
    snapshot.sourceBox = sourceBoxBefore_;
    before_ = std::move(snapshot);
  });
}

void PlanHistory::End(AppState& state) {
  state.form.LstFolder.WatchNextChange(nullptr);
  if (!before_) return;
  const Snapshot before = std::move(*before_);
  before_.reset();
  const PlanList& plan = state.form.LstFolder;
  const std::size_t oldCount = before.entries.Count();
  const std::size_t newCount = plan.Count();
  // The step is the range between what stayed the same at both ends.
  const std::size_t shorter = std::min(oldCount, newCount);
  std::size_t head = 0;
  while (head < shorter && before.entries.At(head) == plan.TextAt(head)) ++head;
  if (head == oldCount && head == newCount) return;
  std::size_t tail = 0;
  while (tail < shorter - head && before.entries.At(oldCount - 1 - tail) == plan.TextAt(newCount - 1 - tail)) ++tail;
  Step step;
  step.first = head;
  step.currentCount = newCount - head - tail;
  step.other = before.entries.Slice(head, oldCount - tail);
  step.otherMayBeOutOfOrder = before.mayBeOutOfOrder;
  step.otherSelection = before.selection;
  step.otherSourceBox = before.sourceBox;
  Forget(redo_);
  Keep(std::move(step));
}

void PlanHistory::Exchange(Step& step, AppState& state) {
  PlanList& plan = state.form.LstFolder;
  PackedTexts taken;
  taken.Reserve(step.currentCount, BytesOf(plan, step.first, step.first + step.currentCount));
  for (std::size_t i = step.first; i < step.first + step.currentCount; ++i) taken.Append(plan.TextAt(i));
  const bool wasOutOfOrder = plan.MayBeOutOfOrder();
  const Selection was = SelectionOf(state);
  // The highlight first, so a view that redraws on the change shows it at once.
  state.selectedIndex = step.otherSelection.selectedIndex;
  plan.Highlight(step.otherSelection.highlighted);
  plan.ReplaceRange(step.first, step.currentCount, step.other.Unpack(), step.otherMayBeOutOfOrder);
  step.currentCount = step.other.Count();
  step.other = std::move(taken);
  step.otherMayBeOutOfOrder = wasOutOfOrder;
  step.otherSelection = was;
  // A plan opened from a file shows its path: the box goes with the plan.
  std::swap(step.otherSourceBox, state.form.txtPath[0]);
}

PlanHistory::Step PlanHistory::TakeLast(std::deque<Step>& steps, AppState& state) {
  Step step = std::move(steps.back());
  steps.pop_back();
  // The exchange changes the step's size, so the old size leaves the count here and the caller
  // adds the new one.
  memoryBytes_ -= step.MemoryBytes();
  Exchange(step, state);
  return step;
}

bool PlanHistory::Undo(AppState& state) {
  if (undo_.empty()) return false;
  Step step = TakeLast(undo_, state);
  memoryBytes_ += step.MemoryBytes();
  redo_.push_back(std::move(step));
  // The other side of a step can be larger than the side it kept; a redo
  // step larger than the whole budget goes, with those beyond it.
  if (redo_.back().MemoryBytes() > budgetBytes_) Forget(redo_);
  Trim();
  return true;
}

bool PlanHistory::Redo(AppState& state) {
  if (redo_.empty()) return false;
  Keep(TakeLast(redo_, state));
  return true;
}

void PlanHistory::Keep(Step step) {
  memoryBytes_ += step.MemoryBytes();
  undo_.push_back(std::move(step));
  Trim();
}

void PlanHistory::Trim() {
  while (memoryBytes_ > budgetBytes_ && !undo_.empty()) {
    memoryBytes_ -= undo_.front().MemoryBytes();
    undo_.pop_front();
  }
  while (memoryBytes_ > budgetBytes_ && !redo_.empty()) {
    memoryBytes_ -= redo_.front().MemoryBytes();
    redo_.pop_front();
  }
}

void PlanHistory::Forget(std::deque<Step>& steps) {
  for (const Step& step : steps) memoryBytes_ -= step.MemoryBytes();
  steps.clear();
}
