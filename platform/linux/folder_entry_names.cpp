#include "platform/folder_entry_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/linux/file_descriptor.h"

namespace platform {
namespace {

// The entry's kind as the directory tells it, else from the entry itself.
bool IsFileOrLink(DIR* dir, const dirent& entry) {
  if (entry.d_type == DT_REG || entry.d_type == DT_LNK) return true;
  if (entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return ::fstatat(::dirfd(dir), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode));
}

}  // namespace

std::optional<std::vector<std::string>> ReadFileAndLinkNames(const std::string& folder) {
  if (!IsPassablePath(folder)) return std::nullopt;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] != '.' && IsFileOrLink(dir, *entry)) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace platform
