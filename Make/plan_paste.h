#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Make/paste_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/names/filled_names.h"

// A plan that Branchwick put on the clipboard, pasted as a copied folder is:
// its top entries stand where a copied folder's root stands.
namespace create {

// The plan's entries (its file text read), parents first; false after its
// message when there is none or it cannot be read.
bool ReadClipboardPlan(std::string_view text, std::vector<std::string>& entries, platform::UserDialogs& dialogs);

// Fills the entries' fields once for the whole paste, which 名前の入力 names
// every target for: the words are asked once, and a name holding
// {対象フォルダ名} is filled for each target apart, every target checked
// before anything is made. One list per target in `perTarget`, or none when
// every target takes `entries` as they are filled. False after キャンセル. A
// plan without fields asks nothing.
bool FillPlanForTargets(std::vector<std::string>& entries, const filled_names::FieldInputs& inputs,
                        const std::vector<std::string>& targets, std::vector<std::vector<std::string>>& perTarget);
bool FillPlanForTargets(std::vector<std::string>& entries, const filled_names::FieldInputs& inputs,
                        const std::vector<std::string>& targets);

// Names found on disk mark their braces as literal, so no field is read in
// them; after filling, every mark is read and the names are made as found,
// but a name holding {連番:N}, which the creation reads.
void MakeLiteralBracesAsFound(std::vector<std::string>& entries);

// Makes the entries under every target of the state, target by target; false
// when the run stops (no numbered name, a stop asked). The total of the
// progress is known at once: every entry under every target.
bool MakePlanUnderTargets(PasteState& state, const std::vector<std::string>& entries, platform::UserDialogs& dialogs,
                          platform::WorkProgress* progress);
// The same, each target with its own entries (`perTarget`, in the order of the targets).
bool MakePlanUnderTargets(PasteState& state, const std::vector<std::vector<std::string>>& perTarget,
                          platform::UserDialogs& dialogs, platform::WorkProgress* progress);

// Makes a filled plan (FillPlanForTargets): `entries` under every target, or
// each target its own of `perTarget` when that is not empty.
bool MakeFilledPlan(PasteState& state, std::vector<std::string>& entries,
                    std::vector<std::vector<std::string>>& perTarget, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress);

// The whole paste of a read plan: its fields filled (none asked when `fields`
// is null), then the entries made under every target.
bool FillAndMakePlan(PasteState& state, std::vector<std::string>& entries, const filled_names::FieldInputs* fields,
                     platform::UserDialogs& dialogs, platform::WorkProgress* progress);

}  // namespace create
