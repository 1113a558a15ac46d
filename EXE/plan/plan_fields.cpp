#include "EXE/plan/plan_fields.h"

#include "EXE/plan/branchwick_messages.h"
#include "shared/names/optional_parts.h"

namespace plan {

bool FillPlanFields(const AppState& state, const filled_names::FieldInputs& inputs, std::optional<AppState>& filled) {
  const PlanList& list = state.form.LstFolder;
  // The answers are remembered for the plan file the plan was read from or saved to.
  const filled_names::FieldInputs asked{.today = inputs.today,
                                        .prompt = inputs.prompt,
                                        .userName = inputs.userName,
                                        .memory = inputs.memory,
                                        .templateKey =
                                            inputs.templateKey.empty() ? state.planFile : inputs.templateKey};
  std::vector<bool> chosen;
  const auto entries = filled_names::FillEntries(
      list.Count(), [&](std::size_t i) -> const std::string& { return list.TextAt(i); }, asked,
      branchwick_message::kAlreadyPlanned, {state.form.txtPath[1]}, filled_names::TakenName::Stops, &chosen);
  if (!entries) return false;
  std::size_t marked = 0;
  while (marked < list.Count() && !name_fields::HoldsLiteralMark(list.TextAt(marked))) ++marked;
  if (entries->empty() && marked == list.Count() && chosen.empty()) return true;
  filled.emplace(state);
  PlanList& made = filled->form.LstFolder;
  // The copy must not tell the window's view of the shown plan about its changes.
  made.SetObserver(nullptr);
  // Names found on disk mark their braces and a last "?" as literal, and so
  // do the values filled in; they are made as they were found, but a name
  // holding 連番, which the run reads. The parts are chosen first, while a
  // found "?" is told from the mark of an optional part: the unticked ones
  // are not made, the ticked ones are made without their marks.
  for (const filled_names::FilledEntry& entry : *entries) made.ReplaceAt(entry.index, entry.text);
  if (!chosen.empty()) {
    PlanList::Contents contents = made.TakeAll();
    optional_parts::KeepMade(contents.entries, chosen);
    contents.highlighted = -1;
    made.PutBack(std::move(contents));
  }
  for (std::size_t i = chosen.empty() && entries->empty() ? marked : 0; i < made.Count(); ++i) {
    if (name_fields::HoldsLiteralMark(made.TextAt(i))) made.ReplaceAt(i, name_fields::AsMadeButSerials(made.TextAt(i)));
  }
  return true;
}

}  // namespace plan
