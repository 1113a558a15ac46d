#pragma once

#include <QString>
#include <functional>
#include <string>

namespace platform {

// The frame of a program with windows. Qt sees only the program's name: no
// program of the suite takes Qt's options. Unless the user names a Qt platform,
// one without a display falls back to offscreen, where the program writes
// `noDisplay` on standard error under its caption and ends with 1 instead of
// Qt's abort. `run` makes and shows the windows and returns the event loop's end.
// It ends as EndWhenThreadsRefused says, with shared_message::kNoThreads.
int RunWindowProgram(const char* program, const std::string& caption, const std::string& noDisplay,
                     const QString& iconResource, const std::function<int()>& run);

}  // namespace platform
