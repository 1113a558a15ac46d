/*
 * Reads whole files within a size bound, replaces a file's text, lists regular files and makes
 * chains of folders. A replacement never writes into the old file: WriteTarget finds the file
 * behind a link, CreateBeside opens a new one in the same folder, and after writing and syncing it
 * is renamed over the target. Reading checks the path first and the opened file again, since the
 * two may differ.
 */
#include "platform/text_files.h"

#include <dirent.h>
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

namespace platform {
namespace {

// Has no Missing: the mode comes from a stat that succeeded. Special takes in FIFOs, sockets and
// devices.
FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  return FileKind::Special;
}

// The file a write lands in: through links to the file they name.
std::string WriteTarget(const std::string& path) {
  // A rename replaces the name it is given, so without this step a link would itself be replaced
  // and the file it names left with its old text.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A fresh name beside the target, made with O_EXCL so nothing of someone
// else's is ever opened.
int CreateBeside(const std::string& target, std::string& made) {
  static std::atomic<unsigned> counter{0};
  // For "/a/b" this is "/a/". A bare name has no separator, and npos + 1 wraps to 0, which leaves
  // the folder empty and the new file in the current directory. Sharing the target's folder keeps
  // the later rename within one file system.
  const std::string folder(target.substr(0, target.rfind(kSeparator) + 1));
  const std::string name(LastComponent(target));
  for (int attempt = 0; attempt < 100; ++attempt) {
    // For notes.txt in process 42 this may be ".notes.txt.new-42-0"; the leading dot keeps it out
    // of ReadFileNames.
    made = folder + "." + name + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    // Only a name already taken is worth another number; other errors go back with errno set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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
  const std::string target = WriteTarget(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode)) return EINVAL;
  std::string made;
  FileDescriptor file(CreateBeside(target, made));
  if (file.Get() < 0) return errno;
  int error = 0;
  // A replaced file hands its mode on; a new one keeps 0666 less the umask.
  if (exists && ::fchmod(file.Get(), old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && !WriteAll(file.Get(), text)) error = errno;
  // The data has to reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
  const int closed = file.Close();
  // The first failure is the one reported; a close error counts only when nothing failed before
  // it.
  if (error == 0) error = closed;
  if (error == 0 && ::rename(made.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(made.c_str());
  return error;
}

std::string SystemReason(int systemError) { return std::strerror(systemError); }

std::optional<std::vector<std::string>> ReadFileNames(const std::string& folder) {
  if (!IsPassablePath(folder)) return std::nullopt;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat info {};
    // Without AT_SYMLINK_NOFOLLOW a link to a regular file is listed too.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  return names;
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
