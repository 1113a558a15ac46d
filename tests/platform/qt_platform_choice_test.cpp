#include "platform/clipboard/qt_platform_choice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "tests/support/silent_listener.h"
#include "tests/support/temp_tree.h"

namespace {

constexpr char kWithWayland[] = "xcb;wayland;offscreen";
constexpr char kWithoutWayland[] = "xcb;offscreen";

// A Unix socket bound at the path; nobody listens on it yet.
int BoundSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the array holds leaves the last zero of the cleared struct as
  // terminator.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  return fd;
}

// A socket left behind by a compositor that is gone: bound, nobody listening.
class DeadSocket {
 public:
  explicit DeadSocket(const std::string& path) : fd_(BoundSocket(path)) {}
  // A copy would close the same descriptor twice.
  DeadSocket(const DeadSocket&) = delete;
  DeadSocket& operator=(const DeadSocket&) = delete;
  ~DeadSocket() { ::close(fd_); }

 private:
  int fd_;
};

// A compositor as far as a first round trip goes: it reads the client's
// request and sends the callback's event back.
class AnsweringCompositor {
 public:
  explicit AnsweringCompositor(const std::string& path) : fd_(BoundSocket(path)) {
    // Listening starts before the thread does, so a client can already connect and wait in the
    // queue until the first accept.
    EXPECT_EQ(::listen(fd_, 8), 0);
    serving_ = std::thread([this] { Serve(); });
  }
  AnsweringCompositor(const AnsweringCompositor&) = delete;
  AnsweringCompositor& operator=(const AnsweringCompositor&) = delete;
  ~AnsweringCompositor() {
    ::shutdown(fd_, SHUT_RDWR);  // ends the accept
    // The descriptor is closed only after the thread has ended, so its number cannot be reused
    // while Serve still accepts on it.
    serving_.join();
    ::close(fd_);
  }

 private:
  void Serve() const {
    for (;;) {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      std::uint32_t request[3];
      // MSG_WAITALL waits for all 12 bytes, so a request arriving in pieces is still read whole; a
      // client that hangs up early gets no reply.
      if (::recv(client, request, sizeof request, MSG_WAITALL) == sizeof request) {
        // Three words in Wayland's wire format: the object, then size and opcode in one word, then
        // the argument. The object is the callback id the client sent as its third word; the size
        // is 3 x 4 = 12 bytes and the opcode 0.
        const std::uint32_t done[] = {request[2], (12u << 16) | 0u, 1};
        ::send(client, done, sizeof done, MSG_NOSIGNAL);
      }
      ::close(client);
    }
  }
  int fd_;
  std::thread serving_;
};

TEST(QtPlatformsToTry, WaylandOnlyWhereACompositorAnswers) {
  TempTree tree;
  tree.MakeFile("a-file");
  tree.MakeFolders({"a-folder"});
  const AnsweringCompositor compositor(tree / "wayland-1");
  const SilentListener silent(tree / "wayland-silent");
  const DeadSocket dead(tree / "wayland-dead");
  const std::string absolute = tree / "wayland-1";
  const std::string silentAbsolute = tree / "wayland-silent";
  struct Case {
    const char* name;
    const char* display;
    const char* runtime;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a compositor in the runtime folder", "wayland-1", tree.root().c_str(), kWithWayland},
      {"a compositor named by its absolute path", absolute.c_str(), nullptr, kWithWayland},
      {"one that accepts and never answers", "wayland-silent", tree.root().c_str(), kWithoutWayland},
      {"the same by its absolute path", silentAbsolute.c_str(), nullptr, kWithoutWayland},
      {"a socket nobody listens on", "wayland-dead", tree.root().c_str(), kWithoutWayland},
      {"no display named", nullptr, tree.root().c_str(), kWithoutWayland},
      {"an empty name", "", tree.root().c_str(), kWithoutWayland},
      {"no runtime folder", "wayland-1", nullptr, kWithoutWayland},
      {"nothing by that name", "wayland-9", tree.root().c_str(), kWithoutWayland},
      {"a file by that name", "a-file", tree.root().c_str(), kWithoutWayland},
      {"a folder by that name", "a-folder", tree.root().c_str(), kWithoutWayland},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A silent compositor is waited for a short while only: the answering one answers at once.
    EXPECT_EQ(platform::QtPlatformsToTry(c.display, c.runtime, std::chrono::milliseconds(200)), c.expected);
  }
}

}  // namespace
