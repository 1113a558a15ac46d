#include "platform/clipboard/qt_platform_choice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "tests/support/temp_tree.h"

namespace {

constexpr char kWithWayland[] = "xcb;wayland;offscreen";
constexpr char kWithoutWayland[] = "xcb;offscreen";

// A listening socket at the path, as a compositor leaves it.
class SocketAt {
 public:
  explicit SocketAt(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  SocketAt(const SocketAt&) = delete;
  SocketAt& operator=(const SocketAt&) = delete;
  ~SocketAt() { ::close(fd_); }

 private:
  int fd_;
};

TEST(QtPlatformsToTry, WaylandOnlyWhenItsSocketIsThere) {
  TempTree tree;
  tree.MakeFile("a-file");
  tree.MakeFolders({"a-folder"});
  const SocketAt socket(tree / "wayland-1");
  const std::string absolute = tree / "wayland-1";
  struct Case {
    const char* name;
    const char* display;
    const char* runtime;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a socket in the runtime folder", "wayland-1", tree.root().c_str(), kWithWayland},
      {"a socket named by its absolute path", absolute.c_str(), nullptr, kWithWayland},
      {"no display named", nullptr, tree.root().c_str(), kWithoutWayland},
      {"an empty name", "", tree.root().c_str(), kWithoutWayland},
      {"no runtime folder", "wayland-1", nullptr, kWithoutWayland},
      {"nothing by that name", "wayland-9", tree.root().c_str(), kWithoutWayland},
      {"a file by that name", "a-file", tree.root().c_str(), kWithoutWayland},
      {"a folder by that name", "a-folder", tree.root().c_str(), kWithoutWayland},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::QtPlatformsToTry(c.display, c.runtime), c.expected);
  }
}

}  // namespace
