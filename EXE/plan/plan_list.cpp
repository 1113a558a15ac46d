#include "EXE/plan/plan_list.h"

#include <algorithm>
#include <iterator>

#include "shared/names/plan_order.h"
#include "shared/names/text_order.h"

namespace {

const std::string kEmptyText;

}  // namespace

void PlanList::AddSorted(std::string entry) {
  BeforeChange();
  // After every entry that does not sort after it: on a list in order that is
  // after its equals; on one a rename left out of order, after the last
  // entry at or below it, so a new child still follows its parent.
  const auto place =
      mayBeOutOfOrder_ ? std::find_if(entries_.rbegin(), entries_.rend(),
                                      [&entry](const std::string& e) { return !text_order::PlanOrderLess()(entry, e); })
                             .base()
                       : std::upper_bound(entries_.begin(), entries_.end(), entry, text_order::PlanOrderLess());
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  entries_.insert(place, std::move(entry));
  if (observer_ != nullptr) observer_->PlanReset();
}

PlanList::PlanList(const PlanList& other)
    : entries_(other.entries_), mayBeOutOfOrder_(other.mayBeOutOfOrder_), highlighted_(other.highlighted_) {}

PlanList& PlanList::operator=(const PlanList& other) {
  if (this == &other) return *this;
  BeforeChange();
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  entries_ = other.entries_;
  mayBeOutOfOrder_ = other.mayBeOutOfOrder_;
  highlighted_ = other.highlighted_;
  if (observer_ != nullptr) observer_->PlanReset();
  return *this;
}

void PlanList::AddSortedBatch(std::vector<std::string> batch) {
  if (batch.empty()) return;
  BeforeChange();
  // A scan's batch comes in plan order already.
  plan_order::StableSort(batch);
  if (entries_.empty()) {
    if (observer_ != nullptr) observer_->PlanAboutToReset();
    entries_ = std::move(batch);
    mayBeOutOfOrder_ = false;
    if (observer_ != nullptr) observer_->PlanReset();
    return;
  }
  if (mayBeOutOfOrder_ && std::is_sorted(entries_.begin(), entries_.end(), text_order::PlanOrderLess())) {
    mayBeOutOfOrder_ = false;
  }
  MergeBatch(0, entries_.size(), std::move(batch));
}

void PlanList::AddSortedBelow(std::size_t top, std::size_t end, std::vector<std::string> batch) {
  if (batch.empty() || top >= entries_.size()) return;
  end = std::clamp(end, top + 1, entries_.size());
  BeforeChange();
  MergeBatch(top + 1, end, std::move(batch));
}

void PlanList::MergeBatch(std::size_t first, std::size_t last, std::vector<std::string> batch) {
  std::vector<std::string> merged =
      mayBeOutOfOrder_ ? MergeOutOfOrder(first, last, std::move(batch)) : MergeInOrder(first, last, std::move(batch));
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  if (first == 0 && last == entries_.size()) {
    entries_ = std::move(merged);
  } else {
    const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto common = static_cast<std::ptrdiff_t>(last - first);
    std::move(merged.begin(), merged.begin() + common, from);
    entries_.insert(from + common, std::make_move_iterator(merged.begin() + common),
                    std::make_move_iterator(merged.end()));
  }
  if (observer_ != nullptr) observer_->PlanReset();
}

std::vector<std::string> PlanList::MergeInOrder(std::size_t first, std::size_t last, std::vector<std::string> batch) {
  // A stable sort and a merge that takes the list's entry first among equals
  // give what inserting each text in turn after its equals gives.
  const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto to = entries_.begin() + static_cast<std::ptrdiff_t>(last);
  std::vector<std::string> merged;
  merged.reserve(last - first + batch.size());
  std::merge(std::make_move_iterator(from), std::make_move_iterator(to), std::make_move_iterator(batch.begin()),
             std::make_move_iterator(batch.end()), std::back_inserter(merged), text_order::PlanOrderLess());
  return merged;
}

std::vector<std::string> PlanList::MergeOutOfOrder(std::size_t first, std::size_t last,
                                                   std::vector<std::string> batch) {
  // Inserting the sorted batch in turn puts each text after the last list
  // entry that does not sort after it, and after the batch texts before it.
  // The list's entry i thus comes before a batch text unless that text sorts
  // before the least entry from i on: a merge on those least entries.
  std::vector<std::string> merged;
  merged.reserve(last - first + batch.size());
  if (first == last) {
    std::move(batch.begin(), batch.end(), std::back_inserter(merged));
    return merged;
  }
  std::vector<std::size_t> leastFrom(last - first);
  leastFrom.back() = last - 1;
  for (std::size_t i = last - first - 1; i-- > 0;) {
    const std::size_t later = leastFrom[i + 1];
    leastFrom[i] = text_order::PlanOrderLess()(entries_[later], entries_[first + i]) ? later : first + i;
  }
  std::size_t i = first;
  for (std::string& text : batch) {
    while (i < last && !text_order::PlanOrderLess()(text, entries_[leastFrom[i - first]])) {
      merged.push_back(std::move(entries_[i++]));
    }
    merged.push_back(std::move(text));
  }
  std::move(entries_.begin() + static_cast<std::ptrdiff_t>(i), entries_.begin() + static_cast<std::ptrdiff_t>(last),
            std::back_inserter(merged));
  return merged;
}

void PlanList::BeforeChange() {
  if (!watch_) return;
  const std::function<void()> watch = std::move(watch_);
  watch_ = nullptr;
  watch();
}

void PlanList::RemoveAt(std::size_t index) { RemoveRange(index, 1); }

void PlanList::RemoveRange(std::size_t first, std::size_t count) {
  if (first >= entries_.size() || count == 0) return;
  count = std::min(count, entries_.size() - first);
  BeforeChange();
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
  BeforeChange();
  entries_[index] = std::move(text);
  mayBeOutOfOrder_ = true;
  if (observer_ != nullptr) observer_->EntryChanged(index);
}

void PlanList::ReplacePrefix(std::size_t first, std::size_t count, std::size_t oldLength, const std::string& prefix) {
  if (first >= entries_.size() || count == 0) return;
  count = std::min(count, entries_.size() - first);
  BeforeChange();
  for (std::size_t i = first; i < first + count; ++i) entries_[i].replace(0, oldLength, prefix);
  mayBeOutOfOrder_ = true;
  if (observer_ != nullptr) observer_->EntriesChanged(first, count);
}

std::vector<std::string> PlanList::TakeTail(std::size_t first) {
  if (first >= entries_.size()) return {};
  BeforeChange();
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  std::vector<std::string> tail(std::make_move_iterator(from), std::make_move_iterator(entries_.end()));
  entries_.erase(from, entries_.end());
  if (highlighted_ >= static_cast<int>(first)) highlighted_ = -1;
  if (observer_ != nullptr) observer_->PlanReset();
  return tail;
}

void PlanList::ReplaceRange(std::size_t first, std::size_t count, std::vector<std::string> texts,
                            bool mayBeOutOfOrder) {
  first = std::min(first, entries_.size());
  count = std::min(count, entries_.size() - first);
  BeforeChange();
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  if (count == entries_.size()) {
    // The whole list, as an opened file replaces it: taken over, not moved
    // entry by entry.
    entries_ = std::move(texts);
    mayBeOutOfOrder_ = mayBeOutOfOrder;
    if (observer_ != nullptr) observer_->PlanReset();
    return;
  }
  const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  const std::size_t common = std::min(count, texts.size());
  std::move(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(common), from);
  if (count > common) {
    entries_.erase(from + static_cast<std::ptrdiff_t>(common), from + static_cast<std::ptrdiff_t>(count));
  } else {
    entries_.insert(from + static_cast<std::ptrdiff_t>(common),
                    std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(common)),
                    std::make_move_iterator(texts.end()));
  }
  mayBeOutOfOrder_ = mayBeOutOfOrder;
  if (observer_ != nullptr) observer_->PlanReset();
}

void PlanList::Clear() { TakeAll(); }

PlanList::Contents PlanList::TakeAll() {
  BeforeChange();
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  Contents taken{std::move(entries_), mayBeOutOfOrder_, highlighted_};
  entries_ = {};
  mayBeOutOfOrder_ = false;
  highlighted_ = -1;
  if (observer_ != nullptr) observer_->PlanReset();
  return taken;
}

void PlanList::PutBack(Contents contents) {
  BeforeChange();
  if (observer_ != nullptr) observer_->PlanAboutToReset();
  entries_ = std::move(contents.entries);
  mayBeOutOfOrder_ = contents.mayBeOutOfOrder;
  highlighted_ = contents.highlighted;
  if (observer_ != nullptr) observer_->PlanReset();
}
