#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The menus of the Linux desktop through which Send To reaches the suite,
// each file manager in its own convention, and the application menu.
namespace platform {

enum class MenuConvention {
  ScriptsFolder,  // a link per entry; started in the current folder with relative names
  ServiceMenu,    // Dolphin: a desktop entry of type Service with one action
  SendToEntry,    // Thunar: an application entry in its own 送る menu
};

struct FileManagerMenu {
  MenuConvention convention;
  std::string folder;  // where its entries go
};

// The file managers besides GNOME Files that are installed for this user:
// their program on PATH or their per-user folder present.
std::vector<FileManagerMenu> InstalledFileManagers();

// Every folder the library puts Send To links in (GNOME Files' among them)
// and every folder it puts Send To desktop entries in, whether the file
// manager is installed now or not.
std::vector<std::string> LinkFolders();
std::vector<std::string> EntryFolders();

// Can a desktop entry's Exec name this program as it is? Its text must be
// UTF-8, and GLib looks the program up before it undoes "%%".
bool IsPlainForExec(std::string_view path);

// Where the links go that entries start the programs of installFolder
// through when its path is not plain: one folder per install, named by the
// install folder's identity, so any spelling of its path finds it.
std::optional<std::string> LauncherFolder(const std::string& installFolder);

// Desktop entry texts for the program target, started by linkName; a
// setting (NAME=VALUE, IsPlainSetting) is put in its environment through env.
// Every entry we write names the install folder in its marker key.
std::string ServiceMenuText(const std::string& linkName, const std::string& target, std::string_view setting = {});
std::string SendToEntryText(const std::string& linkName, const std::string& target, std::string_view setting = {});
std::string ApplicationEntryText(const std::string& target);

// The file name a desktop entry for the program target goes by; one with a
// setting has a name of its own beside the program's plain entry.
std::string MenuEntryName(const std::string& target, std::string_view setting = {});

// The application-menu entry and its icon, by the XDG rules.
std::optional<std::string> ApplicationEntryPath();
std::optional<std::string> MenuIconPath();
std::string_view MenuIcon();  // the SVG text

// Is path a regular file that we wrote (any install)?
bool IsOurMenuEntry(const std::string& path);
// ... and does its marker name installFolder or its launcher folder?
bool IsOwnMenuEntry(const std::string& path, const std::string& installFolder);
// A file of ours that the application entry goes with (the icon, the MIME
// package): it holds text, and no application entry of ours uses it any more.
bool IsUnusedByApplicationEntry(const std::string& path, std::string_view text);

}  // namespace platform
