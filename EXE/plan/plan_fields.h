#pragma once

#include <optional>

#include "EXE/plan/app_state.h"
#include "shared/names/filled_names.h"

namespace plan {

// Before a creation run: when planned names hold fields, asks for their words
// and puts into `filled` a copy of the state whose plan has them filled, and
// the braces of names found on disk made literal again; the shown plan keeps
// its fields and marks. False when the user chose キャンセル. A plan without
// fields asks nothing, and leaves `filled` empty when it marks no brace either.
bool FillPlanFields(const AppState& state, const filled_names::FieldInputs& inputs, std::optional<AppState>& filled);

}  // namespace plan
