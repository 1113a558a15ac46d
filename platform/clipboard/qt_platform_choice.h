#pragma once

#include <string>

// Which of Qt's platforms a clipboard program tries, in order. No Qt here:
// the choice is made before the application object exists.
namespace platform {

// X11 first, as the clipboard is X11's (through XWayland under Wayland). A
// Wayland display, given by its name (or absolute path) and the runtime
// folder its name lies in, comes next only when its compositor answers within
// a few seconds: it can still show a message box when no X display answers.
// Offscreen last, so a program without any display still runs and can say why
// on the terminal.
std::string QtPlatformsToTry(const char* waylandDisplay, const char* runtimeFolder);

}  // namespace platform
