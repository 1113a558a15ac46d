#pragma once

#include <chrono>
#include <string>
#include <vector>

// The folders plan-file templates are found in: the user's own, the
// system's under $XDG_DATA_DIRS, and the team folders the user added, which
// may be on a share that does not answer.
namespace template_folders {

enum class FolderKind { Personal, System, Team };

struct TemplateFolder {
  std::string path;
  FolderKind kind;
  bool operator==(const TemplateFolder&) const = default;
};

// In this order: the personal folder ($XDG_DATA_HOME/branchwick/templates,
// ~/.local/share when unset), every branchwick/templates under
// $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset), in that
// variable's order, existing ones only and only read, then the team folders
// of the settings. A path comes once, the first time (trailing separators
// aside); relative entries of $XDG_DATA_DIRS are left out. The system folders
// are looked up, so this may wait as long as one of them takes.
std::vector<TemplateFolder> TemplateFolders();

// A category (a sub-folder, with its children) or a template (a plan file,
// name without ".bwplan", path the file).
struct TemplateNode {
  std::string name;
  std::string path;
  bool isTemplate;
  std::vector<TemplateNode> children;
  bool operator==(const TemplateNode&) const = default;
};

// Categories go this many levels of sub-folders deep; deeper ones are not
// read, so a tree of links or a deep share costs no endless walk.
inline constexpr int kCategoryDepth = 3;

enum class FolderState { Listed, Missing, NotConnected };

struct ListedFolder {
  TemplateFolder folder;
  FolderState state;
  std::vector<TemplateNode> nodes;
  bool operator==(const ListedFolder&) const = default;
};

// One folder's categories and templates, in plan order within each level,
// categories first; hidden entries, files that are not plan files and links
// to folders are left out. Missing when the folder cannot be read. Waits as
// long as the folder takes.
ListedFolder ListTemplateFolder(const TemplateFolder& folder);

// Lists every folder, each on a thread of its own, in plan order within
// each level; returns when all have answered or after `patience`; a folder
// that has not answered by then is NotConnected and its thread is left to
// end on its own (never joined by the caller, never touching freed memory).
// Blocks the caller up to `patience`: windows call it off their window
// thread. A folder whose listing from an earlier call is still underway is
// not asked again: this call waits for that listing.
std::vector<ListedFolder> ListTemplateFolders(std::chrono::milliseconds patience);

// How many listings that ListTemplateFolders left behind have not ended yet.
int ListingsStillRunning();

// The team folders the user added, and changing them (written atomically to
// a file under $XDG_CONFIG_HOME/branchwick/; a damaged or missing file is no
// team folder, never an error). Only absolute paths are saved: false, and
// nothing written, for any other or when the file cannot be written.
std::vector<std::string> TeamFolders();
bool SaveTeamFolders(const std::vector<std::string>& folders);

}  // namespace template_folders
