// Vb5stkit.so: the suite's own shortcut library. A shortcut here is a
// symbolic link named after the link name, pointing at the target.
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "install_spelling.h"
#include "path_syntax.h"
#include "user_folders.h"

namespace vb5stkit {
namespace {

std::string_view lastPart(std::string_view folder) {
  folder = platform::WithoutTrailingSeparators(folder);
  const auto cut = folder.rfind(platform::kSeparator);
  return cut == std::string_view::npos ? folder : folder.substr(cut + 1);
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "SendTo" as the last part names the Send To folder, made when missing;
// any other folder must exist already.
std::optional<std::string> linkFolder(const std::string& folder) {
  if (lastPart(folder) != platform::kSendToFolderName) {
    if (!isFolder(folder)) return std::nullopt;
    return folder;
  }
  auto sendTo = platform::SendToFolder();
  if (!sendTo) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(*sendTo, error);
  if (!isFolder(*sendTo)) return std::nullopt;
  return sendTo;
}

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find(platform::kSeparator) == std::string_view::npos;
}

// A link stays valid only with an absolute target, wherever it is started from.
std::optional<std::string> absoluteTarget(const std::string& target) {
  if (target.starts_with(platform::kSeparator)) return target;
  std::error_code error;
  const auto current = std::filesystem::current_path(error);
  if (error) return std::nullopt;
  return (current / target).string();
}

bool makeLink(const std::string& folder, const std::string& linkName, const std::string& target) {
  std::string place(platform::WithoutTrailingSeparators(folder));
  if (!place.ends_with(platform::kSeparator)) place += platform::kSeparator;
  const std::string path = place + linkName + std::string(platform::kShortcutSuffix);
  // Made under a hidden name and renamed over the old link, so the menu
  // never lacks the entry; a folder of that name is left alone.
  const std::string pending = place + "." + linkName + ".new-" + std::to_string(::getpid());
  ::unlink(pending.c_str());
  if (::symlink(target.c_str(), pending.c_str()) != 0) return false;
  if (::rename(pending.c_str(), path.c_str()) != 0) {
    ::unlink(pending.c_str());
    return false;
  }
  return true;
}

}  // namespace
}  // namespace vb5stkit

// Returns 1 when the link stands, 0 when it could not be made. A link carries
// no arguments, so a non-empty argument string cannot be honoured.
extern "C" __attribute__((visibility("default"))) int fCreateShellLink(const char* folder, const char* linkName,
                                                                       const char* target, const char* arguments) {
  using namespace vb5stkit;
  if (folder == nullptr || linkName == nullptr || target == nullptr || arguments == nullptr) return 0;
  if (*arguments != '\0' || *target == '\0' || !isPlainName(linkName)) return 0;
  try {
    const auto place = linkFolder(folder);
    const auto pointsAt = absoluteTarget(target);
    if (!place || !pointsAt) return 0;
    return makeLink(*place, linkName, *pointsAt) ? 1 : 0;
  } catch (...) {
    // Nothing may unwind into the caller.
    return 0;
  }
}
