#include "platform/clipboard/qt_platform_choice.h"

#include <sys/stat.h>

namespace platform {
namespace {

bool IsSocket(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool WaylandSocketPresent(const char* waylandDisplay, const char* runtimeFolder) {
  if (waylandDisplay == nullptr || *waylandDisplay == '\0') return false;
  if (*waylandDisplay == '/') return IsSocket(waylandDisplay);
  if (runtimeFolder == nullptr || *runtimeFolder == '\0') return false;
  return IsSocket(std::string(runtimeFolder) + "/" + waylandDisplay);
}

}  // namespace

std::string QtPlatformsToTry(const char* waylandDisplay, const char* runtimeFolder) {
  return WaylandSocketPresent(waylandDisplay, runtimeFolder) ? "xcb;wayland;offscreen" : "xcb;offscreen";
}

}  // namespace platform
