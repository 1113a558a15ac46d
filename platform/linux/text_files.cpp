#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/linux/file_descriptor.h"
#include "platform/path_syntax.h"
#include "platform/write_all.h"
#include "shared/shared_messages.h"

namespace platform {
namespace {

// Has no Missing: the mode comes from a stat that succeeded. Special takes in FIFOs, sockets and
// devices.
FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  return FileKind::Special;
}

// The folder part of a path with its separator, or nothing for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.rfind(kSeparator);
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The file a write lands in: the one its links name in the end, also when
// that does not exist yet, so a dangling link makes the file it names and
// stays a link. Nothing, with the error, when the links cannot be followed.
std::optional<std::string> WriteTarget(const std::string& path, int& error) {
  constexpr int kMostLinks = 40;  // as many as the kernel follows
  std::string target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    if (links == kMostLinks) {
      error = ELOOP;
      return std::nullopt;
    }
    char named[PATH_MAX];
    const ssize_t length = ::readlink(target.c_str(), named, sizeof named);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof named) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string next(named, static_cast<std::size_t>(length));
    target = next.front() == kSeparator ? next : FolderOf(target) + next;
  }
}

// A file without a name in the folder: what a save that is killed writes
// vanishes with it. -1 with errno, EOPNOTSUPP among others where the file
// system has no such files.
int OpenUnnamed(const std::string& folder) {
  return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool HasNoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// A fresh short name beside the target: a name of up to 255 bytes leaves no
// room for more. Taken with O_EXCL, or as a link, so that nothing of someone
// else's is ever opened or replaced.
std::string NameBeside(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

constexpr int kNameAttempts = 100;

int CreateBeside(const std::string& folder, std::string& made) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    made = NameBeside(folder);
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the unnamed file the name; 0 or the error number. Through /proc: a
// link from the descriptor itself (AT_EMPTY_PATH) needs a privilege.
int NameUnnamed(int fd, const std::string& name) {
  const std::string opened = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int NameUnnamedBeside(int fd, const std::string& folder, std::string& made) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = NameBeside(folder);
    const int error = NameUnnamed(fd, name);
    if (error == 0) made = name;
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
  struct stat info {};
  if (!IsPassablePath(path) || ::stat(path.c_str(), &info) != 0) return FileKind::Missing;
  return KindOfMode(info.st_mode);
}

FileText ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileText result;
  struct stat info {};
  if (!IsPassablePath(path) || ::stat(path.c_str(), &info) != 0) {
    result.problem =
        errno == ENOENT || errno == ENOTDIR || !IsPassablePath(path) ? ReadProblem::Missing : ReadProblem::Unreadable;
    result.systemError = errno;
    return result;
  }
  const auto refused = [&result](mode_t mode) {
    const FileKind kind = KindOfMode(mode);
    if (kind == FileKind::Folder) result.problem = ReadProblem::Folder;
    if (kind == FileKind::Special) result.problem = ReadProblem::Special;
    return kind != FileKind::Regular;
  };
  if (refused(info.st_mode)) return result;
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    result.problem = ReadProblem::TooLarge;
    return result;
  }
  // Non-blocking, so a FIFO swapped in after the check cannot make the open wait.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
    result.problem = ReadProblem::Unreadable;
    result.systemError = errno;
    return result;
  }
  if (refused(info.st_mode)) return result;
  // The size is only a hint: files under /proc report 0, and the loop reads to the end regardless.
  result.text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.problem = ReadProblem::Unreadable;
      result.systemError = errno;
      result.text.clear();
      return result;
    }
    if (got == 0) break;
    // A file that grows while it is read stays within the bound all the same.
    if (result.text.size() + static_cast<std::size_t>(got) > maxBytes) {
      // With a bound of 100 and 90 bytes held, 20 more make 110 and the text is dropped; exactly
      // 100 would pass.
      result.problem = ReadProblem::TooLarge;
      result.text.clear();
      return result;
    }
    result.text.append(buffer, static_cast<std::size_t>(got));
  }
  return result;
}

int ReplaceFileText(const std::string& path, const std::string& text) {
  if (!IsPassablePath(path)) return ENOENT;
  int error = 0;
  const std::optional<std::string> target = WriteTarget(path, error);
  if (!target) return error;
  struct stat old {};
  const bool exists = ::stat(target->c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode)) return EINVAL;
  const std::string folder = FolderOf(*target);
  std::string made;  // the new file's name beside the target, once it has one
  int opened = OpenUnnamed(folder);
  if (opened < 0 && HasNoUnnamedFiles(errno)) opened = CreateBeside(folder, made);
  // The file itself may be writable: it is the folder that takes no new one.
  if (opened < 0) return errno == EACCES ? kFolderNotWritable : errno;
  FileDescriptor file(opened);
  if (exists && ::fchmod(file.Get(), old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && !WriteAll(file.Get(), text)) error = errno;
  if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
  // A new file takes its name at once and never replaces one made meanwhile.
  if (error == 0 && made.empty()) {
    error = exists ? NameUnnamedBeside(file.Get(), folder, made) : NameUnnamed(file.Get(), *target);
  }
  const int closed = file.Close();
  if (error == 0) error = closed;
  if (error == 0 && !made.empty() && ::rename(made.c_str(), target->c_str()) != 0) error = errno;
  if (error != 0 && !made.empty()) ::unlink(made.c_str());
  return error;
}

std::string SystemReason(int systemError) {
  return systemError == kFolderNotWritable ? shared_message::kFolderNotWritable : std::strerror(systemError);
}

bool MakeFolderLevels(const std::string& path) {
  if (!IsPassablePath(path) || path.empty()) return false;
  // The search starts at 1 to pass over a leading separator. "/a/b" makes "/a", then, with no
  // separator left, "/a/b" itself.
  for (std::size_t cut = path.find(kSeparator, 1);; cut = path.find(kSeparator, cut + 1)) {
    const std::string level = path.substr(0, cut);
    if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (cut == std::string::npos) break;
  }
  // EEXIST above may also mean a file of that name, so the end result is checked.
  return KindOfFile(path) == FileKind::Folder;
}

}  // namespace platform
