#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace selected_items {

// The items a Send To tool works on, as its file manager names them: the
// arguments, or the script's URI list where the arguments name nothing or
// name other folders than the list does (a remote location reached without a
// local path gets bare names and the home folder as the current one). Each
// URI becomes the local path this machine offers for it; one that has none
// stays a URI, for the folder arguments to refuse by name.
std::vector<std::string> SelectedItems(const std::vector<std::string>& arguments,
                                       const std::optional<platform::ScriptSelection>& script);

}  // namespace selected_items
