#pragma once

#include <optional>
#include <string>
#include <vector>

// Reading a desktop entry as a file manager does: keys of a group, and the
// Exec line turned into the program's arguments by the desktop-entry rules.

// The raw value of key in [group]; nothing when it is not there.
std::optional<std::string> DesktopValue(const std::string& text, const std::string& group, const std::string& key);

// Exec value -> argv: the string escapes undone, the quoted arguments
// unquoted, %f given the first file, %F all of them, %% a "%".
std::vector<std::string> ExpandExec(const std::string& value, const std::vector<std::string>& files);

// desktop-file-validate's complaints about the file; empty when it passes.
std::vector<std::string> ValidatorErrors(const std::string& path);
