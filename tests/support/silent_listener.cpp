/*
 * Listens on a Unix socket and leaves the accepting to Callers, which drains the queue and notes
 * each peer's process id. Accepted descriptors stay open until the destructor, so clients see
 * silence rather than a hang-up.
 */
#include "tests/support/silent_listener.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

SilentListener::SilentListener(const std::string& path)
    : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  EXPECT_EQ(::listen(fd_, 64), 0);
}

SilentListener::~SilentListener() {
  for (const int fd : accepted_) ::close(fd);
  ::close(fd_);
}

std::vector<pid_t> SilentListener::Callers() {
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // The listening socket is non-blocking, so an empty queue ends the loop here instead of
    // waiting.
    if (fd < 0) break;
    accepted_.push_back(fd);
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0) callers_.push_back(peer.pid);
  }
  return callers_;
}
