#include "platform/clipboard/qt_platform_choice.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// A healthy compositor answers at once; this is only the bound on one that
// accepted and went silent.
constexpr int kCompositorAnswerWaitMs = 3000;

class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Qt's Wayland platform waits for the compositor's first answer without end,
// so it is tried only where a compositor answers a round trip of our own: the
// display's sync request (object 1, opcode 0, a new callback object 2), which
// every compositor answers with that callback's event.
bool CompositorAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const Socket socket;
  if (socket.fd() < 0) return false;
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
  constexpr std::uint32_t kSyncRequest[] = {1, (12u << 16) | 0u, 2};
  if (::send(socket.fd(), kSyncRequest, sizeof kSyncRequest, MSG_NOSIGNAL) != sizeof kSyncRequest) return false;
  pollfd wait{socket.fd(), POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&wait, 1, kCompositorAnswerWaitMs);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  char answer;
  return ::recv(socket.fd(), &answer, 1, MSG_DONTWAIT) == 1;
}

bool WaylandCompositorAnswers(const char* waylandDisplay, const char* runtimeFolder) {
  if (waylandDisplay == nullptr || *waylandDisplay == '\0') return false;
  if (*waylandDisplay == '/') return CompositorAnswers(waylandDisplay);
  if (runtimeFolder == nullptr || *runtimeFolder == '\0') return false;
  return CompositorAnswers(std::string(runtimeFolder) + "/" + waylandDisplay);
}

}  // namespace

std::string QtPlatformsToTry(const char* waylandDisplay, const char* runtimeFolder) {
  return WaylandCompositorAnswers(waylandDisplay, runtimeFolder) ? "xcb;wayland;offscreen" : "xcb;offscreen";
}

}  // namespace platform
