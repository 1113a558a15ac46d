#include "EXE/plan/plan_fields.h"

#include "EXE/plan/branchwick_messages.h"

namespace plan {

bool FillPlanFields(const AppState& state, const filled_names::FieldInputs& inputs, std::optional<AppState>& filled) {
  const PlanList& list = state.form.LstFolder;
  const auto entries = filled_names::FillEntries(
      list.Count(), [&](std::size_t i) -> const std::string& { return list.TextAt(i); }, inputs,
      branchwick_message::kAlreadyPlanned);
  if (!entries) return false;
  if (entries->empty()) return true;
  filled.emplace(state);
  // The copy must not tell the window's view of the shown plan about its changes.
  filled->form.LstFolder.SetObserver(nullptr);
  for (const filled_names::FilledEntry& entry : *entries) filled->form.LstFolder.ReplaceAt(entry.index, entry.text);
  return true;
}

}  // namespace plan
