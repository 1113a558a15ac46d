#pragma once

#include <chrono>
#include <string>

// Which of Qt's platforms a clipboard program tries, in order. No Qt here:
// the choice is made before the application object exists.
namespace platform {

// X11 first, as the clipboard is X11's (through XWayland under Wayland). A
// Wayland display, given by its name (or absolute path) and the runtime
// folder its name lies in, comes next only when its compositor answers within
// `patience`: it can still show a message box when no X display answers.
// Offscreen last, so a program without any display still runs and can say why
// on the terminal.
// A healthy compositor answers at once; the patience only bounds one that
// accepted and went silent.
inline constexpr std::chrono::milliseconds kCompositorPatience{3000};
std::string QtPlatformsToTry(const char* waylandDisplay, const char* runtimeFolder,
                             std::chrono::milliseconds patience = kCompositorPatience);

}  // namespace platform
