#include "EXE/plan/plan_operations.h"

#include "EXE/plan/serial_names.h"
#include "EXE/plan/source_scan.h"
#include "platform/path_syntax.h"
#include "shared/making/path_routines.h"
#include "shared/names/name_fields.h"

namespace plan {
namespace {

// The source folder's own last part. The root's last part is the separator
// alone, which gives no name: its contents go directly under the base.
std::string RootNameOf(const std::string& sourcePath) {
  std::string parent;
  std::string last;
  path::SplitLastComponent(sourcePath, parent, last);
  return last == platform::kSeparatorText ? std::string() : last;
}

}  // namespace

std::size_t SubtreeEnd(const PlanList& list, std::size_t top) {
  // The entries below an entry follow it directly, so the first entry outside ends it.
  const std::string& text = list.TextAt(top);
  std::size_t end = top;
  while (end < list.Count() && path::IsSameOrBelow(list.TextAt(end), text)) ++end;
  return end;
}

bool BuildPlan(PlanMode mode, AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  std::vector<std::string> batch;
  switch (mode) {
    case PlanMode::ScanWithRoot:
      // Found on disk, so its braces are literal, as every scanned name's are.
      state.rootName = name_fields::Literal(plan::RootNameOf(state.sourcePath));
      if (!state.rootName.empty()) batch.push_back(state.rootName);
      [[fallthrough]];
    case PlanMode::ScanContents:
      if (!ScanSourceTree(state.sourcePath, batch, state, dialogs, progress)) return false;
      break;
    case PlanMode::AppendNew:
      ExpandNewNames(state.pendingName, batch, state);
      break;
    case PlanMode::InsertUnder:
      BuildInsertBatch(batch, state, dialogs);
      break;
    case PlanMode::RenameEntry:
      RenameSelectedSubtree(state);
      return true;
    default:
      return true;
  }
  state.form.LstFolder.AddSortedBatch(std::move(batch));
  return true;
}

void BuildInsertBatch(std::vector<std::string>& batch, AppState& state, platform::UserDialogs& dialogs) {
  // The candidates are compared with the entries after the selected one, so
  // they are made while those entries are still in the list.
  ExpandInsertNames(state.pendingName, batch, state, dialogs);
  std::vector<std::string> tail = state.form.LstFolder.TakeTail(static_cast<std::size_t>(state.selectedIndex) + 1);
  batch.insert(batch.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
}

void DeleteSelectedSubtree(AppState& state) {
  PlanList& list = state.form.LstFolder;
  const auto selected = static_cast<std::size_t>(state.selectedIndex);
  list.RemoveRange(selected, SubtreeEnd(list, selected) - selected);
}

void SplitSelectedEntry(AppState& state) {
  state.selectedParent.clear();
  state.selectedLeaf.clear();
  path::SplitLastComponent(state.form.LstFolder.TextAt(static_cast<std::size_t>(state.selectedIndex)),
                           state.selectedParent, state.selectedLeaf);
}

void RenameSelectedSubtree(AppState& state) {
  PlanList& list = state.form.LstFolder;
  const auto selected = static_cast<std::size_t>(state.selectedIndex);
  const std::size_t oldLength = list.TextAt(selected).size();
  const std::string prefix = state.selectedParent + platform::kSeparator + state.pendingName;
  list.ReplacePrefix(selected, SubtreeEnd(list, selected) - selected, oldLength, prefix);
}

}  // namespace plan
