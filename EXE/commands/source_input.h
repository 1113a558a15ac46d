#pragma once

#include <string>
#include <vector>

#include "app_state.h"
#include "user_dialogs.h"
#include "work_progress.h"

namespace commands {

// The two ways a source folder arrives without the browser.

// The load of the main window, before it shows: the arguments as one path,
// expanded to its long form and loaded; no arguments do nothing.
void LoadCommandLine(int argc, const char* const* argv, AppState& state, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress = nullptr);

// A drop on the plan list, given the local files the data lists (none when it
// is not a file list): the first one is loaded, the rest ignored.
void DropOnPlanList(const std::vector<std::string>& localFiles, AppState& state,
                    platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr);

}  // namespace commands
