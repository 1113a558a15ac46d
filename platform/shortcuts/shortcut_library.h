#pragma once

#include <optional>
#include <string>

// Setup's way to the shortcut library Vb5stkit.so. The library is loaded by
// its full path in one named folder, on the first shortcut, never through a
// search: a copy planted in the current folder must not run.
namespace platform {

enum class LinkOutcome {
  Made,
  NotMade,             // the library ran and could not make the link
  LibraryUnavailable,  // the file or its fCreateShellLink could not be found
};

class ShortcutLibrary {
 public:
  // folder: the folder that holds the library; nothing when it is unknown.
  explicit ShortcutLibrary(std::optional<std::string> folder);
  ShortcutLibrary(const ShortcutLibrary&) = delete;
  ShortcutLibrary& operator=(const ShortcutLibrary&) = delete;
  ~ShortcutLibrary();

  // fCreateShellLink with the folder, the link name, the target and the
  // argument string; a failed load is tried again on the next call.
  LinkOutcome CreateShellLink(const std::string& folder, const std::string& linkName, const std::string& target,
                              const std::string& arguments);

  // fCreateShellLinkWithEnvironment: the same with a setting (NAME=VALUE)
  // for the program's environment in place of the argument string. A
  // library that lacks it is unavailable for this call alone.
  LinkOutcome CreateShellLinkWithEnvironment(const std::string& folder, const std::string& linkName,
                                             const std::string& target, const std::string& setting);

  bool Loaded() const { return handle_ != nullptr; }

 private:
  using Entry = int (*)(const char*, const char*, const char*, const char*);
  bool Load();
  bool LoadFile();

  std::optional<std::string> folder_;
  void* handle_ = nullptr;
  Entry entry_ = nullptr;
  Entry settingEntry_ = nullptr;
};

}  // namespace platform
