#pragma once

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace commands {

// The "..." buttons: index 0 picks the source and scans it into the plan,
// index 1 picks the destination. Each role opens at the folder it picked
// last; Cancel changes nothing.
void BrowseForFolder(int index, AppState& state, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress = nullptr);

}  // namespace commands
