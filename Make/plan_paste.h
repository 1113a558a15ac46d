#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Make/paste_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/filled_names.h"

// A plan that Branchwick put on the clipboard, pasted as a copied folder is:
// its top entries stand where a copied folder's root stands.
namespace paste {

// The plan's entries (its file text read), parents first; false after its
// message when there is none or it cannot be read.
bool ReadClipboardPlan(std::string_view text, std::vector<std::string>& entries, platform::UserDialogs& dialogs);

// Fills the entries' fields once for the whole paste, the same for every
// target, which 名前の入力 names; false after キャンセル. A plan without
// fields asks nothing.
bool FillPlanFields(std::vector<std::string>& entries, const filled_names::FieldInputs& inputs,
                    const std::vector<std::string>& targets);

// Names found on disk mark their braces as literal, so no field is read in
// them; after filling, every mark is read and the names are made as found.
void MakeLiteralBracesAsFound(std::vector<std::string>& entries);

// Makes the entries under every target of the state, target by target; false
// when the run stops (no numbered name, a stop asked). The total of the
// progress is known at once: every entry under every target.
bool MakePlanUnderTargets(PasteState& state, const std::vector<std::string>& entries, platform::UserDialogs& dialogs,
                          platform::WorkProgress* progress);

}  // namespace paste
