#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The plan: folder paths relative to a base ("/a", "/a/b") kept in the plan
// order, so every entry is followed directly by the entries below it.
// Entries are bytes. A view displays it through an observer, never a copy.
class PlanList {
 public:
  // Told before and after every change; a view resets itself on PlanReset.
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void PlanAboutToReset() = 0;
    virtual void PlanReset() = 0;
    // One entry's text changed in place.
    virtual void EntryChanged(std::size_t index) = 0;
    // `count` entries from `first` on changed in place; a view may redraw
    // them at once instead of one by one.
    virtual void EntriesChanged(std::size_t first, std::size_t count) {
      for (std::size_t i = first; i < first + count; ++i) EntryChanged(i);
    }
  };

  PlanList() = default;
  // A copy is a plan of its own: no view shows it and no history notes its
  // changes. Copied onto a list, it changes that list, which keeps its own.
  PlanList(const PlanList& other);
  PlanList& operator=(const PlanList& other);
  PlanList(PlanList&&) = default;
  PlanList& operator=(PlanList&&) = default;
  ~PlanList() = default;

  void SetObserver(Observer* observer) { observer_ = observer; }

  // Called once, before the next change of the entries, then forgotten: the
  // undo history notes the plan only when a command really changes it.
  void WatchNextChange(std::function<void()> watch) { watch_ = std::move(watch); }

  // Sorted insertion of one entry: after the last entry that does not sort
  // after it, which on a list in order is after its equals.
  void AddSorted(std::string entry);
  // The same result as AddSorted of each entry in batch order, on any list,
  // in O(n log n) plus one pass over the list (two after a rename).
  void AddSortedBatch(std::vector<std::string> batch);
  // A sorted batch of entries below the entry at `top`, put among the
  // entries below it that end at `end`: directly below it, whatever order a
  // rename left the rest in. Nothing outside moves, the highlight neither.
  void AddSortedBelow(std::size_t top, std::size_t end, std::vector<std::string> batch);
  void RemoveAt(std::size_t index);
  // Removes `count` entries from `first` on in one pass.
  void RemoveRange(std::size_t first, std::size_t count);
  // An index at or past the end reads as the empty text.
  const std::string& TextAt(std::size_t index) const;
  // The new text stays at the same index; the list is not re-sorted.
  void ReplaceAt(std::size_t index, std::string text);
  // In the `count` entries from `first` on, the first `oldLength` bytes are
  // replaced by `prefix`, in place and in one pass; not re-sorted.
  void ReplacePrefix(std::size_t first, std::size_t count, std::size_t oldLength, const std::string& prefix);
  // Moves the entries from `first` on out of the list, in list order.
  std::vector<std::string> TakeTail(std::size_t first);
  // Puts `texts` in place of the `count` entries from `first` on, as an undo
  // puts a step back; `mayBeOutOfOrder` is what the list was then. The
  // highlight stays as it is.
  void ReplaceRange(std::size_t first, std::size_t count, std::vector<std::string> texts, bool mayBeOutOfOrder);
  // A rename may have left the list out of order.
  bool MayBeOutOfOrder() const { return mayBeOutOfOrder_; }
  std::size_t Count() const { return entries_.size(); }
  // Removes every entry and the highlight.
  void Clear();

  // The whole list with its highlight, as TakeAll takes it out.
  struct Contents {
    std::vector<std::string> entries;
    bool mayBeOutOfOrder = false;
    int highlighted = -1;
  };
  // Takes everything out, leaving the list as Clear does, to be put back as it was.
  Contents TakeAll();
  // Makes the list what TakeAll took out.
  void PutBack(Contents contents);

  // -1 for none.
  int HighlightedIndex() const { return highlighted_; }
  void Highlight(int index) { highlighted_ = index; }

 private:
  // The sorted batch merged into the entries from `first` to `last`, which
  // are in order.
  std::vector<std::string> MergeInOrder(std::size_t first, std::size_t last, std::vector<std::string> batch);
  // The same for entries a rename may have left out of order.
  std::vector<std::string> MergeOutOfOrder(std::size_t first, std::size_t last, std::vector<std::string> batch);
  // The entries from `first` to `last` with the batch merged in.
  void MergeBatch(std::size_t first, std::size_t last, std::vector<std::string> batch);

  void BeforeChange();

  std::vector<std::string> entries_;
  // Set by the in-place replacements, which may break the order; cleared
  // when the list is found in order again.
  bool mayBeOutOfOrder_ = false;
  int highlighted_ = -1;
  Observer* observer_ = nullptr;
  std::function<void()> watch_;
};
