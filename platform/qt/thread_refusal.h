#pragma once

#include <string>

namespace platform {

// Qt waits without end for a thread of its own it could not start (the
// accessibility bridge's bus, the image pool, the X event reader): from this
// call on, a program whose toolkit is refused a thread writes `message` on
// standard error under its caption and ends with 1 at once. Call it before
// the application object is made.
void EndWhenThreadsRefused(const std::string& caption, const std::string& message);

}  // namespace platform
