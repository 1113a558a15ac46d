// A file system for tests that answers like a network share: it passes every
// request on to a backing folder, after a delay per request, and can fold the
// letter case of every path as a Windows server does. FUSE runs requests on
// several threads, so a client with many requests in flight is served side
// by side.
//
//   slow_share_fs BACKING MOUNTPOINT [-o delay_us=N,fold_case,hang=NAME,hang_only=KIND] [-f]
//
// With hang=NAME a request for a path whose last level is NAME does not
// answer until a file NAME.go appears in the backing folder (a share that
// stopped answering); the share then takes the file away and answers all.
// While such a request waits, the file NAME.waiting is in the backing
// folder. With hang_only=KIND only requests of that kind hang: "lookup"
// (the attributes of a path), "opendir" (opening a folder) or "mkdir".
//   fusermount3 -u MOUNTPOINT
#define FUSE_USE_VERSION 31
#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Settings {
  char* backing = nullptr;
  unsigned delay_us = 1000;
  int fold_case = 0;
  char* hang = nullptr;
  char* hang_only = nullptr;
};

Settings settings;
int backingFd = -1;

// One round trip to the server, about `path`, for a request of `kind`.
void Answer(const char* path = nullptr, const char* kind = "") {
  if (settings.delay_us != 0) std::this_thread::sleep_for(std::chrono::microseconds(settings.delay_us));
  if (settings.hang == nullptr || path == nullptr) return;
  if (settings.hang_only != nullptr && std::strcmp(kind, settings.hang_only) != 0) return;
  const char* last = std::strrchr(path, '/');
  if (std::strcmp(last == nullptr ? path : last + 1, settings.hang) != 0) return;
  // Once told to answer, the share answers for good; taking the file away tells the test so.
  static std::atomic<bool> answering{false};
  const std::string go = std::string(settings.hang) + ".go";
  const std::string waiting = std::string(settings.hang) + ".waiting";
  if (!answering) {
    const int marker = ::openat(backingFd, waiting.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (marker >= 0) ::close(marker);
  }
  while (!answering) {
    if (::faccessat(backingFd, go.c_str(), F_OK, 0) == 0) {
      answering = true;
      ::unlinkat(backingFd, waiting.c_str(), 0);
      ::unlinkat(backingFd, go.c_str(), 0);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

// "/a/B" as the backing folder knows it: "a/B", or "a/b" when case is folded
// (so every name the share hands out is in lower case, and "B" finds "b").
std::string Backing(const char* path) {
  while (*path == '/') ++path;
  std::string relative = *path == '\0' ? std::string(".") : std::string(path);
  if (settings.fold_case != 0) {
    for (char& c : relative) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return relative;
}

int Result(int returned) { return returned == -1 ? -errno : 0; }

void* Init(fuse_conn_info*, fuse_config* config) {
  config->use_ino = 1;
  // A share's client keeps names and attributes a short while.
  config->entry_timeout = 1.0;
  config->attr_timeout = 1.0;
  config->negative_timeout = 0;
  return nullptr;
}

int GetAttributes(const char* path, struct stat* info, fuse_file_info*) {
  Answer(path, "lookup");
  return Result(::fstatat(backingFd, Backing(path).c_str(), info, AT_SYMLINK_NOFOLLOW));
}

int Access(const char* path, int mask) {
  Answer(path);
  return Result(::faccessat(backingFd, Backing(path).c_str(), mask, 0));
}

int ReadLink(const char* path, char* buffer, std::size_t size) {
  Answer(path);
  const ssize_t length = ::readlinkat(backingFd, Backing(path).c_str(), buffer, size - 1);
  if (length == -1) return -errno;
  buffer[length] = '\0';
  return 0;
}

int OpenFolder(const char* path, fuse_file_info* file) {
  Answer(path, "opendir");
  const int fd = ::openat(backingFd, Backing(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd == -1) return -errno;
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    const int error = errno;
    ::close(fd);
    return -error;
  }
  file->fh = reinterpret_cast<std::uintptr_t>(folder);
  return 0;
}

// The whole listing in one answer, each entry with its type.
int ReadFolder(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* file, fuse_readdir_flags) {
  Answer();
  DIR* folder = reinterpret_cast<DIR*>(file->fh);
  ::rewinddir(folder);
  while (const dirent* entry = ::readdir(folder)) {
    struct stat info {};
    info.st_ino = entry->d_ino;
    info.st_mode = DTTOIF(entry->d_type);
    if (fill(buffer, entry->d_name, &info, 0, static_cast<fuse_fill_dir_flags>(0)) != 0) break;
  }
  return 0;
}

int ReleaseFolder(const char*, fuse_file_info* file) {
  ::closedir(reinterpret_cast<DIR*>(file->fh));
  return 0;
}

int MakeFolder(const char* path, mode_t mode) {
  Answer(path, "mkdir");
  return Result(::mkdirat(backingFd, Backing(path).c_str(), mode));
}

int RemoveFolder(const char* path) {
  Answer(path);
  return Result(::unlinkat(backingFd, Backing(path).c_str(), AT_REMOVEDIR));
}

int RemoveFile(const char* path) {
  Answer(path);
  return Result(::unlinkat(backingFd, Backing(path).c_str(), 0));
}

int MakeLink(const char* target, const char* path) {
  Answer();
  return Result(::symlinkat(target, backingFd, Backing(path).c_str()));
}

int Rename(const char* from, const char* to, unsigned int flags) {
  Answer();
  return Result(::renameat2(backingFd, Backing(from).c_str(), backingFd, Backing(to).c_str(), flags));
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info*) {
  Answer(path);
  return Result(::fchmodat(backingFd, Backing(path).c_str(), mode, 0));
}

int Truncate(const char* path, off_t size, fuse_file_info* file) {
  Answer(path);
  if (file != nullptr) return Result(::ftruncate(static_cast<int>(file->fh), size));
  const int fd = ::openat(backingFd, Backing(path).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd == -1) return -errno;
  const int result = Result(::ftruncate(fd, size));
  ::close(fd);
  return result;
}

int SetTimes(const char* path, const struct timespec times[2], fuse_file_info*) {
  Answer(path);
  return Result(::utimensat(backingFd, Backing(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int CreateFile(const char* path, mode_t mode, fuse_file_info* file) {
  Answer(path);
  const int fd = ::openat(backingFd, Backing(path).c_str(), file->flags | O_CLOEXEC, mode);
  if (fd == -1) return -errno;
  file->fh = static_cast<std::uint64_t>(fd);
  return 0;
}

int OpenFile(const char* path, fuse_file_info* file) {
  Answer(path);
  const int fd = ::openat(backingFd, Backing(path).c_str(), file->flags | O_CLOEXEC);
  if (fd == -1) return -errno;
  file->fh = static_cast<std::uint64_t>(fd);
  return 0;
}

int ReadFile(const char*, char* buffer, std::size_t size, off_t offset, fuse_file_info* file) {
  Answer();
  const ssize_t got = ::pread(static_cast<int>(file->fh), buffer, size, offset);
  return got == -1 ? -errno : static_cast<int>(got);
}

int WriteFile(const char*, const char* buffer, std::size_t size, off_t offset, fuse_file_info* file) {
  Answer();
  const ssize_t written = ::pwrite(static_cast<int>(file->fh), buffer, size, offset);
  return written == -1 ? -errno : static_cast<int>(written);
}

int ReleaseFile(const char*, fuse_file_info* file) {
  ::close(static_cast<int>(file->fh));
  return 0;
}

int Sync(const char*, int dataOnly, fuse_file_info* file) {
  Answer();
  const int fd = static_cast<int>(file->fh);
  return Result(dataOnly != 0 ? ::fdatasync(fd) : ::fsync(fd));
}

int FileSystemStatus(const char*, struct statvfs* status) {
  Answer();
  return Result(::fstatvfs(backingFd, status));
}

fuse_operations Operations() {
  fuse_operations operations{};
  operations.init = Init;
  operations.getattr = GetAttributes;
  operations.access = Access;
  operations.readlink = ReadLink;
  operations.opendir = OpenFolder;
  operations.readdir = ReadFolder;
  operations.releasedir = ReleaseFolder;
  operations.mkdir = MakeFolder;
  operations.rmdir = RemoveFolder;
  operations.unlink = RemoveFile;
  operations.symlink = MakeLink;
  operations.rename = Rename;
  operations.chmod = ChangeMode;
  operations.truncate = Truncate;
  operations.utimens = SetTimes;
  operations.create = CreateFile;
  operations.open = OpenFile;
  operations.read = ReadFile;
  operations.write = WriteFile;
  operations.release = ReleaseFile;
  operations.fsync = Sync;
  operations.statfs = FileSystemStatus;
  return operations;
}

const fuse_opt kOptions[] = {
    {"delay_us=%u", offsetof(Settings, delay_us), 0},
    {"fold_case", offsetof(Settings, fold_case), 1},
    {"hang=%s", offsetof(Settings, hang), 0},
    {"hang_only=%s", offsetof(Settings, hang_only), 0},
    FUSE_OPT_END,
};

// The first argument that is no option names the backing folder; the next one is the mount point.
int TakeBacking(void*, const char* argument, int key, fuse_args*) {
  if (key != FUSE_OPT_KEY_NONOPT || settings.backing != nullptr) return 1;
  settings.backing = ::realpath(argument, nullptr);
  if (settings.backing == nullptr) {
    std::perror(argument);
    std::exit(2);
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  fuse_args args = FUSE_ARGS_INIT(argc, argv);
  if (fuse_opt_parse(&args, &settings, kOptions, TakeBacking) == -1) return 2;
  if (settings.backing == nullptr) {
    std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT [-o delay_us=N,fold_case,hang=NAME,hang_only=KIND] [-f]\n",
                 argv[0]);
    return 2;
  }
  backingFd = ::open(settings.backing, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (backingFd == -1) {
    std::perror(settings.backing);
    return 2;
  }
  ::umask(0);
  const fuse_operations operations = Operations();
  const int result = fuse_main(args.argc, args.argv, &operations, nullptr);
  fuse_opt_free_args(&args);
  return result;
}
