#pragma once

#include <string>

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/filled_in.h"

namespace plan {

// Creates every planned folder under the destination in txtPath(1), in list
// order, one folder per entry; stops at the first failure with its message.
// Each level is made relative to its parent, held open without following
// links, so nothing is made outside the destination. On success
// lastDestinationFolder is the destination. Folders made before a failure or
// a stop (asked through `progress`, no message) stay.
// With `fillIn`, a planned folder that exists there as a folder (not a link,
// not a file: looked at through its held parent) is entered instead of
// refused, and only what is missing below it is made; the counts of both
// come back in it.
bool CreatePlannedFolders(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr,
                          filled_in::Counts* fillIn = nullptr);

// May the run go on under `destination`? Asks to create a missing one; its
// creation can shorten the text by one trailing separator.
bool ConfirmDestination(std::string& destination, AppState& state, platform::UserDialogs& dialogs);

}  // namespace plan
