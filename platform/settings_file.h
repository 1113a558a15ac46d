#pragma once

#include <map>
#include <string>

// What a program keeps between runs: one text per name, in the file
// "settings" of a folder of the program's own under the user's configuration
// folder ($XDG_CONFIG_HOME when absolute, else ~/.config).
namespace platform {

using Settings = std::map<std::string, std::string>;

// None when the file is missing, unreadable or damaged: a setting is only
// ever a convenience.
Settings ReadSettings(const std::string& program);

// Replaces the file as a whole, through a new file renamed into place, so a
// reader never meets half of it. False when it could not be written.
bool WriteSettings(const std::string& program, const Settings& settings);

}  // namespace platform
