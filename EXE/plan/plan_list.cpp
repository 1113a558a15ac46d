#include "plan_list.h"

#include <algorithm>
#include <iterator>

#include "plan_order.h"
#include "text_order.h"

namespace {

const std::string kEmptyText;

}  // namespace

void PlanList::AddSorted(std::string entry) {
  // After every equal entry, so equal texts keep the order they came in.
  const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, text_order::PlanOrderLess());
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  entries_.insert(place, std::move(entry));
  if (observer_ != nullptr) observer_->PlanReset();
}

void PlanList::AddSortedBatch(std::vector<std::string> batch) {
  if (batch.empty()) return;
  // A scan's batch comes in plan order already.
  plan_order::StableSort(batch);
  if (entries_.empty()) {
    if (observer_ != nullptr) observer_->PlanAboutToReset();
    entries_ = std::move(batch);
    if (observer_ != nullptr) observer_->PlanReset();
    return;
  }
  // A stable sort and a merge that takes the list's entry first among equals
  // give what inserting each text in turn after its equals gives.
  std::vector<std::string> merged;
  merged.reserve(entries_.size() + batch.size());
  std::merge(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()),
             std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()),
             std::back_inserter(merged), text_order::PlanOrderLess());
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  entries_ = std::move(merged);
  if (observer_ != nullptr) observer_->PlanReset();
}

void PlanList::RemoveAt(std::size_t index) { RemoveRange(index, 1); }

void PlanList::RemoveRange(std::size_t first, std::size_t count) {
  if (first >= entries_.size() || count == 0) return;
  count = std::min(count, entries_.size() - first);
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  entries_.erase(from, from + static_cast<std::ptrdiff_t>(count));
  // A highlight on a removed entry would name another one now.
  if (highlighted_ >= static_cast<int>(first)) highlighted_ = -1;
  if (observer_ != nullptr) observer_->PlanReset();
}

const std::string& PlanList::TextAt(std::size_t index) const {
  return index < entries_.size() ? entries_[index] : kEmptyText;
}

void PlanList::ReplaceAt(std::size_t index, std::string text) {
  if (index >= entries_.size()) return;
  entries_[index] = std::move(text);
  if (observer_ != nullptr) observer_->EntryChanged(index);
}

void PlanList::ReplacePrefix(std::size_t first, std::size_t count, std::size_t oldLength,
                             const std::string& prefix) {
  if (first >= entries_.size() || count == 0) return;
  count = std::min(count, entries_.size() - first);
  for (std::size_t i = first; i < first + count; ++i) entries_[i].replace(0, oldLength, prefix);
  if (observer_ != nullptr) observer_->EntriesChanged(first, count);
}

std::vector<std::string> PlanList::TakeTail(std::size_t first) {
  if (first >= entries_.size()) return {};
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  std::vector<std::string> tail(std::make_move_iterator(from),
                                std::make_move_iterator(entries_.end()));
  entries_.erase(from, entries_.end());
  if (highlighted_ >= static_cast<int>(first)) highlighted_ = -1;
  if (observer_ != nullptr) observer_->PlanReset();
  return tail;
}

void PlanList::Clear() {
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  entries_.clear();
  entries_.shrink_to_fit();
  highlighted_ = -1;
  if (observer_ != nullptr) observer_->PlanReset();
}
