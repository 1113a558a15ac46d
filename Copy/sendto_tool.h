#pragma once

#include <functional>
#include <string>

#include "user_dialogs.h"

// The frame both Send To tools run in: no window of their own, only message
// boxes captioned with the tool's title. Qt never sees the user's items, so a
// folder named like a Qt option stays a folder. Returns the exit value.
int RunSendToTool(const char* program, const std::string& caption,
                  const std::function<void(platform::UserDialogs&)>& run);
