#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/user_dialogs.h"

namespace folder_arguments {

// The folders named on a Send To tool's command line.

enum class ReadOnlyHidden { Collect, Refuse };

// Appends the folder-list entry of every folder among the items, in order;
// files are passed over. False after its message when no folder was
// collected, an item cannot be examined or is a URI (a location this machine
// offers no local path for).
bool ParseFolderArguments(const std::vector<std::string>& items, std::vector<std::string>& list,
                          ReadOnlyHidden refuseReadOnlyHidden, platform::UserDialogs& dialogs);

// Takes the next item off the front of the remaining ones.
std::string CutFirstArgument(std::span<const std::string>& remaining);

}  // namespace folder_arguments
