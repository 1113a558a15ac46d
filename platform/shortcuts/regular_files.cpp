/*
 * Reads, creates and appends to files through one descriptor per call. The kind of file is checked
 * on the open descriptor, not on the path, so swapping the path afterwards cannot change what is
 * read or written.
 */
#include "platform/shortcuts/regular_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

namespace platform {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  explicit Descriptor(int value) : fd(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

bool IsRegular(int fd) {
  struct stat info {};
  return fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path) {
  // O_NONBLOCK lets the open of a FIFO return at once, so that IsRegular can refuse it.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!IsRegular(file.fd)) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

bool WriteNewFile(const std::string& path, std::string_view text, mode_t mode) {
  bool written = false;
  {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.fd < 0) return false;
    // open narrows mode by the umask, 0755 under 077 to 0700; fchmod sets it in full.
    written = WriteAll(file.fd, text) && ::fchmod(file.fd, mode) == 0 && ::fsync(file.fd) == 0;
  }
  // O_EXCL made this call the file's creator, so no earlier file is removed here.
  if (!written) ::unlink(path.c_str());
  return written;
}

bool AppendToFile(const std::string& path, std::string_view text) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return IsRegular(file.fd) && WriteAll(file.fd, text) && ::fsync(file.fd) == 0;
}

}  // namespace platform
