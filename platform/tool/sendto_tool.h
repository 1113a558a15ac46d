#pragma once

#include <functional>
#include <string>

#include "platform/user_dialogs.h"

namespace platform {

// The frame both Send To tools run in: no window of their own, only message
// boxes captioned with the tool's title. Qt never sees the user's items, so a
// folder named like a Qt option stays a folder. `run` tells whether the tool
// did its work; the result is the exit value: 0 then, non-zero after a
// failure, so a script or a file manager can tell the two apart.
int RunSendToTool(const char* program, const std::string& caption,
                  const std::function<bool(platform::UserDialogs&)>& run);

}  // namespace platform
