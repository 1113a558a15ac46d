#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What the suite remembers of its use between runs, beside its settings: the
// file `name` in the folder "branchwick" under the user's state folder
// ($XDG_STATE_HOME when absolute, else ~/.local/state).
namespace platform {

std::optional<std::string> StateFilePath(const std::string& name);

// Nothing when the file is missing, unreadable or larger than `maxBytes`:
// what is remembered is only ever a convenience.
std::optional<std::string> ReadStateFile(const std::string& name, std::size_t maxBytes);

// Replaces the file as a whole, through a new file renamed into place, so a
// reader never meets half of it. False when it could not be written.
bool WriteStateFile(const std::string& name, const std::string& text);

}  // namespace platform
