#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>

// What the Linux file functions share: an open descriptor's lifetime and the
// test of a path before it goes to the system.
namespace platform {

// A NUL byte would cut the path short on its way to the system, so that it
// names another file: such a path names nothing.
inline bool IsPassablePath(const std::string& path) { return path.find('\0') == std::string::npos; }

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now, for the error a close can report: 0 or the error number.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace platform
