#pragma once

#include <string>

#include "EXE/plan/app_state.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/making/filled_in.h"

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
// Its two halves: the checks that look at no folder (an empty destination,
// an empty plan), then the lookup and the question, which may wait on a share.
bool DestinationGiven(const std::string& destination, const AppState& state, platform::UserDialogs& dialogs);
bool DestinationFound(std::string& destination, platform::UserDialogs& dialogs);

// The destination held open for the run, and whether it lies on a disk of
// this machine: opening it and asking may wait on a share.
struct HeldDestination {
  platform::HeldFolder folder;
  bool onLocalDisk = false;
};
HeldDestination HoldDestination(const std::string& destination);

// CreatePlannedFolders once the destination was confirmed and held. When
// the state's plan is a filled copy, `planned` is the plan as shown (same
// entries, fields unfilled): a name is numbered by its {連番:N} only where it
// holds one there, never where a name found on disk merely reads so.
bool CreatePlannedFoldersIn(AppState& state, const std::string& destination, HeldDestination held,
                            platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr,
                            filled_in::Counts* fillIn = nullptr, const PlanList* planned = nullptr);

}  // namespace plan
