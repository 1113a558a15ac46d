#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/user_dialogs.h"

// Setup and Uninstall as a user runs them, through their forms' OK, with the
// shortcut library of the build.

// The messages Setup showed; the folder is made first unless asked to be
// created through the answers.
std::vector<std::string> RunSetup(const std::string& folder, std::deque<platform::Answer> answers = {});
std::vector<std::string> RunUninstall(const std::string& folder);

// The message after a complete removal run.
std::string UninstalledMessage();

// A program of that name that does nothing, for a file manager to count as installed.
void FakeProgram(const std::string& folder, const std::string& name);

// Every entry below top, links not followed: its path relative to top, a
// "/" after a folder, " -> " and the target after a link.
std::vector<std::string> TreeSnapshot(const std::string& top);
