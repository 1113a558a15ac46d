#pragma once

#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace plan {

// The plan operations. They run on an existing selected entry where they act
// on one; only BuildPlan can fail, and only when the top folder's walk failed
// or was stopped.

// Runs one PlanMode and adds what it produced to the plan with sorted
// insertion. False only when the scan of the source folder itself failed
// (its message has been shown) or was stopped through `progress`; nothing is
// added then.
bool BuildPlan(PlanMode mode, AppState& state, platform::UserDialogs& dialogs,
               platform::WorkProgress* progress = nullptr);

// The InsertUnder step: the new children of the selected entry, then the
// entries that followed it (taken out of the list) go into the batch.
void BuildInsertBatch(std::vector<std::string>& batch, AppState& state, platform::UserDialogs& dialogs);

// The end of the subtree of the entry at `top`: the index of the first entry
// after it that is not below it (exact comparison), or the count.
std::size_t SubtreeEnd(const PlanList& list, std::size_t top);

// Removes the selected entry and every entry below it (exact comparison).
void DeleteSelectedSubtree(AppState& state);

// selectedParent and selectedLeaf from the selected entry: /a/b gives /a and
// /b; /a gives the empty text and /a.
void SplitSelectedEntry(AppState& state);

// Rewrites the selected entry as selectedParent + "/" + pendingName and the
// entries below it alike, in place; the list is not re-sorted.
void RenameSelectedSubtree(AppState& state);

}  // namespace plan
