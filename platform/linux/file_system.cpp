#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/linux/file_descriptor.h"
#include "platform/path_syntax.h"
#include "platform/write_all.h"

namespace platform {
namespace {

// Covers "." and ".." as well as hidden names, so the listing needs no test of its own for them.
bool IsDotName(const char* name) { return name[0] == '.'; }

// Whether a file system counts a folder's sub-folders in its link count (two
// plus one per sub-folder), as tmpfs and ext2/3/4 do: there a count of two
// means nothing to list. Asked once per device and thread.
struct LinkCounting {
  // The one device the answer in `counts` belongs to; a folder on another device replaces it.
  dev_t device = 0;
  bool known = false;
  bool counts = false;
};

// One note per thread, so walks on several threads share nothing and need no lock.
LinkCounting& KnownLinkCounting() {
  thread_local LinkCounting known;
  return known;
}

// `dirFd` is a folder on `device`.
bool CountsSubfoldersInLinks(int dirFd, dev_t device) {
  // A failed fstatfs is noted as "does not count", which costs a full read of the entries but
  // never hides a sub-folder.
  LinkCounting& known = KnownLinkCounting();
  if (!known.known || known.device != device) {
    struct statfs info {};
    known.counts = ::fstatfs(dirFd, &info) == 0 && (info.f_type == TMPFS_MAGIC || info.f_type == EXT4_SUPER_MAGIC);
    known.device = device;
    known.known = true;
  }
  return known.counts;
}

// A folder with no sub-folders that opening would not be refused for its
// permissions, told from its status alone. Anything else, also a device not
// met yet, is left to an opening.
bool EmptyAndOpenable(const struct stat& info) {
  // Only reads the note: filling it takes a descriptor, which this test is there to save. The
  // owner's read bit decides only for the owner, so a folder of another user is left to an
  // opening.
  const LinkCounting& known = KnownLinkCounting();
  return S_ISDIR(info.st_mode) && info.st_nlink == 2 && known.known && known.device == info.st_dev && known.counts &&
         (info.st_mode & S_IRUSR) != 0 && info.st_uid == ::geteuid();
}

// Reads the entries straight from the open folder: no directory stream to
// allocate, and the identity comes from the same opening.
std::optional<FolderListing> ListOpenFolder(int dirFd) {
  struct stat self {};
  if (::fstat(dirFd, &self) != 0 || !S_ISDIR(self.st_mode)) return std::nullopt;
  FolderListing listing;
  listing.identity = {static_cast<std::uint64_t>(self.st_dev), static_cast<std::uint64_t>(self.st_ino)};
  // A folder holding only files has a count of 2 and is done here. One with three sub-folders has
  // 5 and is read. A hidden sub-folder counts too, so a count of 3 can still end in an empty list.
  if (self.st_nlink == 2 && CountsSubfoldersInLinks(dirFd, self.st_dev)) return listing;
  alignas(struct dirent64) char buffer[1 << 15];
  for (;;) {
    // Each call hands out whole records and moves the descriptor's own position on, which is why
    // HeldFolder::Listing has to rewind before a second listing.
    const ssize_t got = ::getdents64(dirFd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Names gathered so far are dropped: a partial listing would look like a complete one.
      return std::nullopt;
    }
    if (got == 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      // Records differ in length. The step comes before the dot-name test, since its `continue`
      // would otherwise meet the same record forever.
      at += entry->d_reclen;
      if (IsDotName(entry->d_name)) continue;
      bool isFolder = entry->d_type == DT_DIR;
      if (entry->d_type == DT_UNKNOWN) {
        // Some file systems leave the type out; ask without following links.
        struct stat info {};
        // An entry that vanished since it was read fails here and counts as no folder.
        isFolder = ::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
      }
      if (isFolder) listing.subfolders.emplace_back(entry->d_name);
    }
  }
  return listing;
}

// One hook for the whole process, empty until SetAfterMakeHook fills it.
std::function<void(const std::string&)>& AfterMakeHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

}  // namespace

// The system may take only part of the text: of 10 bytes with 4 taken, the next round offers the
// other 6. Empty text succeeds without a write. On false, errno is still that of the failed write,
// and ReplaceFileText reports it.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The bits add up: a folder named ".cache" with mode 0555 gives 16 for the folder, 1 for read-only
// and 2 for hidden, 19 in all. Whatever is not a folder gets the archive bit.
std::optional<int> FileAttributes(const std::string& path) {
  struct stat info {};
  if (path.empty() || !IsPassablePath(path) || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  int value = 0;
  if (S_ISDIR(info.st_mode)) {
    value |= attribute::kDirectory;
  } else {
    value |= attribute::kArchive;
  }
  // The read-only mark belongs to the file, not to whoever asks.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) value |= attribute::kReadOnly;
  // Hidden goes by the name as given, even where stat followed a link to a file of another name.
  const std::string_view last = LastComponent(path);
  if (!last.empty() && last[0] == '.' && last != "." && last != "..") value |= attribute::kHidden;
  return value;
}

std::optional<FolderListing> ReadFolderListing(const std::string& folder) {
  if (!IsPassablePath(folder)) return std::nullopt;
  const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Valid()) return std::nullopt;
  return ListOpenFolder(dir.Get());
}

std::optional<std::vector<std::string>> ReadSubfolderNames(const std::string& folder) {
  auto listing = ReadFolderListing(folder);
  if (!listing) return std::nullopt;
  return std::move(listing->subfolders);
}

CreationResult FolderCreationResult(int errnum) {
  const auto code = [errnum]() {
    switch (errnum) {
      case 0:
        return creation_code::kCreated;
      case EEXIST:
        return creation_code::kAlreadyExists;
      case ENOENT:
      case ENOTDIR:
        return creation_code::kPathNotFound;
      case ENAMETOOLONG:
        return creation_code::kNameTooLong;
      case EACCES:
      case EPERM:
        return creation_code::kAccessDenied;
      case EROFS:
        return creation_code::kWriteProtected;
      case ENOSPC:
      case EDQUOT:
        return creation_code::kDiskFull;
      case ELOOP:
        return creation_code::kLinkLoop;
      case EINVAL:
        return creation_code::kBadName;
      default:
        return creation_code::kOther;
    }
  }();
  // The system's number travels beside the code for ShownNumber. EIO, for example, has no case
  // above and comes out as kOther with 5, a number that kAccessDenied uses as well.
  return {code, code == creation_code::kCreated ? 0 : errnum};
}

// The two refusals before mkdir leave systemError at 0, as the system was never asked. The umask
// narrows the 0777.
CreationResult CreateFolder(const std::string& path) {
  if (!IsPassablePath(path)) return {creation_code::kBadName};
  if (path.size() > kPathLimit) return {creation_code::kNameTooLong};
  if (::mkdir(path.c_str(), 0777) == 0) return {creation_code::kCreated};
  return FolderCreationResult(errno);
}

HeldFolder HeldFolder::Named(const std::string& path) {
  if (!IsPassablePath(path)) return HeldFolder(-1, {creation_code::kBadName});
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return HeldFolder(fd, fd >= 0 ? CreationResult{} : FolderCreationResult(errno));
}

// Trimming stops at one character, so "/a//" is opened as "/a" while "/" stays the root.
// O_NOFOLLOW judges the last level only; links on earlier levels are followed.
HeldFolder HeldFolder::Reached(const std::string& path) {
  if (!IsPassablePath(path)) return HeldFolder(-1, {creation_code::kBadName});
  // A trailing separator would have the system follow a link after all.
  std::string_view level = path;
  while (level.size() > 1 && level.back() == kSeparator) level.remove_suffix(1);
  const int fd = ::open(std::string(level).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return HeldFolder(fd, fd >= 0 ? CreationResult{} : FolderCreationResult(errno));
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept : fd_(other.fd_), result_(other.result_), listed_(other.listed_) {
  // Exactly one object may close the descriptor, so the source gives it up.
  other.fd_ = -1;
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
  // Without this test a self-assignment would close the descriptor and then forget it.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    result_ = other.result_;
    listed_ = other.listed_;
    other.fd_ = -1;
  }
  return *this;
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FolderIdentity> HeldFolder::Identity() const {
  struct stat self {};
  if (fd_ < 0 || ::fstat(fd_, &self) != 0) return std::nullopt;
  return FolderIdentity{static_cast<std::uint64_t>(self.st_dev), static_cast<std::uint64_t>(self.st_ino)};
}

// Below copies the result of a parent that is not held, so this stays true for folders asked for
// beneath the one that ran short.
bool HeldFolder::OutOfDescriptors() const {
  return fd_ < 0 && (result_.systemError == EMFILE || result_.systemError == ENFILE);
}

// The soft limit, which is the one in force; 1024 stands in when it is unlimited or cannot be
// read.
std::size_t OpenFileLimit() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return static_cast<std::size_t>(limit.rlim_cur);
}

// A file system not named here, or one that cannot be asked, counts as not local.
bool HeldFolder::OnLocalDisk() const {
  struct statfs info {};
  if (fd_ < 0 || ::fstatfs(fd_, &info) != 0) return false;
  switch (info.f_type) {
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:  // a container's own disk
      return true;
    default:
      return false;
  }
}

HeldFolder HeldFolder::Below(const std::string& name) const {
  // The parent's failure is passed on, so a chain of Below calls still reports the first thing
  // that went wrong.
  if (fd_ < 0) return HeldFolder(-1, result_);
  if (!IsPassablePath(name) || name == "." || name == "..") return HeldFolder(-1, {creation_code::kBadName});
  const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return HeldFolder(fd, fd >= 0 ? CreationResult{} : FolderCreationResult(errno));
}

CreationResult HeldFolder::MakeBelow(const std::string& name, FolderIdentity* made) const {
  if (fd_ < 0) return result_;
  if (!IsPassablePath(name)) return {creation_code::kBadName};
  if (::mkdirat(fd_, name.c_str(), 0777) != 0) return FolderCreationResult(errno);
  struct stat info {};
  // The folder exists by now, so a status that cannot be read does not turn the result into a
  // failure.
  if (made != nullptr && ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    *made = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  }
  // Runs after the identity is noted, so a hook that swaps the folder does not change what `made`
  // received.
  if (AfterMakeHook()) AfterMakeHook()(name);
  return {creation_code::kCreated};
}

bool HeldFolder::RemoveBelow(const std::string& name) const {
  // AT_REMOVEDIR makes this a folder removal: a file, a link or a filled folder is refused by the
  // system.
  return fd_ >= 0 && IsPassablePath(name) && ::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0;
}

bool HeldFolder::RemoveBelow(const std::string& name, const FolderIdentity& identity) const {
  struct stat info {};
  // The tests run left to right and stop at the first that fails, so unlinkat is reached only when
  // device and inode both match.
  return fd_ >= 0 && IsPassablePath(name) && ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISDIR(info.st_mode) && FolderIdentity{info.st_dev, info.st_ino} == identity &&
         ::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0;
}

std::optional<FolderListing> HeldFolder::Listing() {
  // The last listing left the position at the end, where another read would find no entries and
  // look like an empty folder.
  if (fd_ < 0 || (listed_ && ::lseek(fd_, 0, SEEK_SET) != 0)) return std::nullopt;
  // Set before the reading, so a listing that breaks off halfway is rewound too.
  listed_ = true;
  return ListOpenFolder(fd_);
}

std::optional<FolderListing> HeldFolder::ListingApart() const {
  if (fd_ < 0) return std::nullopt;
  const FileDescriptor self(::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!self.Valid()) return std::nullopt;
  return ListOpenFolder(self.Get());
}

std::optional<FolderListing> HeldFolder::ListingBelow(const std::string& name,
                                                      std::optional<HeldFolder>& opened) const {
  // Cleared first, so a folder from an earlier call is not taken for this one's.
  opened.reset();
  struct stat info {};
  if (fd_ >= 0 && IsPassablePath(name) && name != "." && name != ".." &&
      ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && EmptyAndOpenable(info)) {
    return FolderListing{{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}, {}};
  }
  // Kept even when the opening failed, so the caller can ask its Result or OutOfDescriptors for
  // the reason.
  opened = Below(name);
  return opened->Listing();
}

// An empty function switches the hook off, as MakeBelow tests it before calling.
void SetAfterMakeHook(std::function<void(const std::string& name)> hook) { AfterMakeHook() = std::move(hook); }

std::optional<bool> LookUpPath(const std::string& path) {
  if (!IsPassablePath(path)) return std::nullopt;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return true;
  // ENOTDIR means a file stands where the path needs a folder, so nothing can lie there. A
  // dangling link gives false as well, as stat follows it.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  return std::nullopt;
}

bool IsPlainFile(const std::string& path) {
  if (!IsPassablePath(path) || LastComponent(path).starts_with('.')) return false;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode);
}

bool CopyFileKeepingMode(const std::string& from, const std::string& to) {
  if (!IsPassablePath(from) || !IsPassablePath(to)) return false;
  // Without O_NONBLOCK a FIFO of that name would wait for a writer (or a
  // reader) forever; only regular files are copied, on either side.
  FileDescriptor source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!source.Valid()) return false;
  struct stat info {};
  if (::fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const mode_t mode = info.st_mode & 07777;
  FileDescriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!target.Valid()) return false;
  struct stat written {};
  // The target is emptied only once it is known to be a regular file, which is why the open above
  // goes without O_TRUNC.
  if (::fstat(target.Get(), &written) != 0 || !S_ISREG(written.st_mode) || ::ftruncate(target.Get(), 0) != 0) {
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(source.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    if (!WriteAll(target.Get(), std::string_view(buffer, static_cast<size_t>(got)))) return false;
  }
  // The umask narrowed the mode at creation; the copy keeps the original bits.
  return ::fchmod(target.Get(), mode) == 0 && ::fsync(target.Get()) == 0;
}

// Removes a link itself, not the file it names; a folder is refused.
bool DeleteFile(const std::string& path) { return IsPassablePath(path) && ::unlink(path.c_str()) == 0; }

std::optional<std::string> CurrentDirectory() {
  std::string buffer(PATH_MAX, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return std::nullopt;
  // getcwd ends its text with a NUL; the rest of the buffer is padding and is cut off.
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

std::optional<std::string> RealPath(const std::string& path) {
  if (!IsPassablePath(path)) return std::nullopt;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

std::optional<std::string> RunningProgramPath() {
  std::string buffer(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink adds no NUL and cuts a long path silently, so a result that fills the whole buffer
  // may be incomplete and is refused.
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return std::nullopt;
  buffer.resize(static_cast<size_t>(length));
  return buffer;
}

std::optional<std::string> RunningProgramFolder() {
  const auto program = RunningProgramPath();
  if (!program) return std::nullopt;
  const auto cut = program->rfind(kSeparator);
  if (cut == std::string::npos) return std::nullopt;
  // "/opt/x/prog" has its last separator at 6 and gives "/opt/x". For "/prog" it is at 0, where
  // substr would give empty text instead of the root.
  return cut == 0 ? std::string(kSeparatorText) : program->substr(0, cut);
}

}  // namespace platform
