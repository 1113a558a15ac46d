#include "platform/clipboard/qt_platform_choice.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "platform/linux/file_descriptor.h"

namespace platform {
namespace {

// Qt's Wayland platform waits for the compositor's first answer without end,
// so it is tried only where a compositor answers a round trip of our own: the
// display's sync request (object 1, opcode 0, a new callback object 2), which
// every compositor answers with that callback's event.
bool CompositorAnswers(const std::string& path, std::chrono::milliseconds patience) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.Valid()) return false;
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
  constexpr std::uint32_t kSyncRequest[] = {1, (12u << 16) | 0u, 2};
  if (::send(socket.Get(), kSyncRequest, sizeof kSyncRequest, MSG_NOSIGNAL) != sizeof kSyncRequest) return false;
  pollfd wait{socket.Get(), POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&wait, 1, static_cast<int>(patience.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  char answer;
  return ::recv(socket.Get(), &answer, 1, MSG_DONTWAIT) == 1;
}

bool WaylandCompositorAnswers(const char* waylandDisplay, const char* runtimeFolder,
                              std::chrono::milliseconds patience) {
  if (waylandDisplay == nullptr || *waylandDisplay == '\0') return false;
  if (*waylandDisplay == '/') return CompositorAnswers(waylandDisplay, patience);
  if (runtimeFolder == nullptr || *runtimeFolder == '\0') return false;
  return CompositorAnswers(std::string(runtimeFolder) + "/" + waylandDisplay, patience);
}

}  // namespace

std::string QtPlatformsToTry(const char* waylandDisplay, const char* runtimeFolder,
                             std::chrono::milliseconds patience) {
  return WaylandCompositorAnswers(waylandDisplay, runtimeFolder, patience) ? "xcb;wayland;offscreen" : "xcb;offscreen";
}

}  // namespace platform
