#include "platform/shortcuts/shortcut_library.h"

#include <dlfcn.h>

#include "platform/path_syntax.h"
#include "platform/shortcuts/install_spelling.h"

namespace platform {

ShortcutLibrary::ShortcutLibrary(std::optional<std::string> folder) : folder_(std::move(folder)) {}

ShortcutLibrary::~ShortcutLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

bool ShortcutLibrary::LoadFile() {
  if (handle_ != nullptr) return true;
  // Only an absolute path keeps dlopen from searching anywhere else.
  if (!folder_ || !folder_->starts_with(kSeparator)) return false;
  std::string path(WithoutTrailingSeparators(*folder_));
  if (!path.ends_with(kSeparator)) path += kSeparator;
  path += kShortcutLibraryFile;
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle_ != nullptr;
}

bool ShortcutLibrary::Load() {
  if (entry_ != nullptr) return true;
  if (!LoadFile()) return false;
  entry_ = reinterpret_cast<Entry>(::dlsym(handle_, "fCreateShellLink"));
  return entry_ != nullptr;
}

LinkOutcome ShortcutLibrary::CreateShellLink(const std::string& folder, const std::string& linkName,
                                             const std::string& target, const std::string& arguments) {
  if (!Load()) return LinkOutcome::LibraryUnavailable;
  // Any non-zero result counts as made, not just 1.
  return entry_(folder.c_str(), linkName.c_str(), target.c_str(), arguments.c_str()) != 0 ? LinkOutcome::Made
                                                                                          : LinkOutcome::NotMade;
}

LinkOutcome ShortcutLibrary::CreateShellLinkWithEnvironment(const std::string& folder, const std::string& linkName,
                                                            const std::string& target, const std::string& setting) {
  if (settingEntry_ == nullptr && LoadFile())
    settingEntry_ = reinterpret_cast<Entry>(::dlsym(handle_, "fCreateShellLinkWithEnvironment"));
  if (settingEntry_ == nullptr) return LinkOutcome::LibraryUnavailable;
  return settingEntry_(folder.c_str(), linkName.c_str(), target.c_str(), setting.c_str()) != 0 ? LinkOutcome::Made
                                                                                               : LinkOutcome::NotMade;
}

}  // namespace platform
