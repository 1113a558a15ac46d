#pragma once

#include <optional>
#include <string>
#include <string_view>

// The per-user folders that the installer writes to.
namespace platform {

// $HOME, else the password database; nothing when neither knows.
std::optional<std::string> HomeFolder();

// Where a per-user install goes by default; ends with the separator, so a
// folder name is appended directly.
std::optional<std::string> DefaultInstallParent();

// Makes the missing levels of DefaultInstallParent below the home folder
// (a fresh home may not have ~/.local yet); true when it exists afterwards.
bool MakeDefaultInstallParent();

// $XDG_DATA_HOME and $XDG_CONFIG_HOME when absolute, else ~/.local/share
// and ~/.config.
std::optional<std::string> DataHome();
std::optional<std::string> ConfigHome();

// GNOME Files' Scripts menu plays the part of Send To: it starts a script
// in the current folder with the selected items as arguments.
// $BRANCHWICK_SENDTO_DIR when set, else nautilus/scripts under DataHome.
std::optional<std::string> SendToFolder();

// The first executable of that name in the absolute folders of $PATH.
std::optional<std::string> FindProgram(std::string_view name);
bool ProgramOnPath(std::string_view name);

// The folder part of a path (everything before its last separator), trailing
// separators aside.
std::string FolderOf(const std::string& path);

}  // namespace platform
