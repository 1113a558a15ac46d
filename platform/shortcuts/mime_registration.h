#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plan_type.h"

// The plan file type in the user's MIME database, so a file manager opens a
// plan with Branchwick.
namespace platform {

// $XDG_DATA_HOME/mime, and our package in its packages folder.
std::optional<std::string> MimeFolder();
std::optional<std::string> MimePackagesFolder();
std::optional<std::string> MimePackagePath();
std::string MimePackage();  // the package's XML text

// The plan type's own icon in the user's hicolor theme, named after the type
// as the icon theme rules want, so a file manager finds it without being told.
std::optional<std::string> PlanIconPath();
std::string_view PlanIcon();  // the SVG text

struct DatabaseUpdate {
  std::vector<std::string> madeFolders;  // top down
  std::vector<std::string> madeFiles;
};

// Runs update-mime-database on MimeFolder when it is on PATH and tells what
// it made that was not there before; nothing when it could not be run or
// failed. Without the program there is nothing to do.
std::optional<DatabaseUpdate> UpdateMimeDatabase();

// GLib, and so GNOME Files, Nemo, Caja and Thunar, finds the application
// for a type only through this cache of the application entries' folder.
std::optional<std::string> EntryCachePath();

// Runs update-desktop-database on the application entries' folder, as
// UpdateMimeDatabase does on its own.
std::optional<DatabaseUpdate> UpdateEntryCache();

// Does the cache name no type at all (or not exist)?
bool EntryCacheIsEmpty();

// Does the packages folder hold no package at all (or not exist)?
bool NoMimePackages();

}  // namespace platform
