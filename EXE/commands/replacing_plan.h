#pragma once

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"

namespace commands {

// Before a command replaces the whole plan (開く, a template, 新規作成, a
// scan): when the plan is too large for the undo step of that within the
// undo budget, the step and every older one would go, so the user is asked
// first. True to go on.
bool MayReplacePlan(const AppState& state, platform::UserDialogs& dialogs);

}  // namespace commands
