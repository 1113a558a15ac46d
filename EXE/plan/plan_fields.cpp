#include "EXE/plan/plan_fields.h"

#include "EXE/plan/branchwick_messages.h"

namespace plan {

bool FillPlanFields(const AppState& state, const filled_names::FieldInputs& inputs, std::optional<AppState>& filled) {
  const PlanList& list = state.form.LstFolder;
  const auto entries =
      filled_names::FillEntries(list.Count(), [&](std::size_t i) -> const std::string& { return list.TextAt(i); },
                                inputs, branchwick_message::kAlreadyPlanned, {state.form.txtPath[1]});
  if (!entries) return false;
  std::size_t marked = 0;
  while (marked < list.Count() && !name_fields::HoldsLiteralBrace(list.TextAt(marked))) ++marked;
  if (entries->empty() && marked == list.Count()) return true;
  filled.emplace(state);
  PlanList& made = filled->form.LstFolder;
  // The copy must not tell the window's view of the shown plan about its changes.
  made.SetObserver(nullptr);
  for (const filled_names::FilledEntry& entry : *entries) made.ReplaceAt(entry.index, entry.text);
  // Names found on disk mark their braces as literal; they are made as they were found.
  for (std::size_t i = marked; i < made.Count(); ++i) {
    if (name_fields::HoldsLiteralBrace(made.TextAt(i))) made.ReplaceAt(i, name_fields::AsMade(made.TextAt(i)));
  }
  return true;
}

}  // namespace plan
