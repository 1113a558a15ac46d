#pragma once

#include <optional>
#include <string>
#include <vector>

// The record an install keeps in its own folder: the files Setup really
// copied and what the shortcut library really made for it, so Uninstall
// removes those and nothing that was there before.
namespace platform {

inline constexpr const char* kInstallRecordFile = "Branchwick.record";

enum class RecordKind {
  File,          // an install entry, relative to the install folder
  Link,          // a symbolic link into the install folder
  Entry,         // a desktop entry that names the install folder
  Icon,          // the application icon or the plan type's
  Folder,        // a folder that was made for one of the others
  Launcher,      // a link at a plain path that desktop entries start the program through
  MimePackage,   // the plan file type, for the user's MIME database
  MimeDatabase,  // a file that the MIME database's update made anew
  EntryCache,    // the application entries' MIME cache, when its update made it anew
  Script,        // a script in a scripts folder that starts a program of the install with a setting
};

struct RecordLine {
  RecordKind kind;
  std::string path;
};

enum class RecordState {
  Absent,   // no record: an install made before there was one
  Damaged,  // there, but not readable whole as one of ours
  Read,
};

struct InstallRecord {
  RecordState state = RecordState::Absent;
  std::vector<RecordLine> lines;  // in the order they were noted
};

// The record's path in an install folder.
std::string RecordPath(const std::string& installFolder);

// Makes an empty record when there is none; false when the name is taken by
// something that is not a record or it cannot be written.
bool StartRecord(const std::string& installFolder);

// Adds one line to the record of the folder. A folder without a record
// (the target was not installed by Setup) is no failure: nothing is noted.
bool NoteInRecord(const std::string& installFolder, RecordKind kind, const std::string& path);

InstallRecord ReadRecord(const std::string& installFolder);

// Do both paths name the same existing folder (through any links)?
bool SameFolder(const std::string& one, const std::string& other);

// Does path stand where expected does: the same name in the same folder?
bool SamePlace(const std::string& path, const std::string& expected);

// Where the symbolic link at path points, read from its own folder.
std::optional<std::string> AbsoluteLinkTarget(const std::string& path);

// Is path a symbolic link whose target lies directly in folder?
bool LinksInto(const std::string& path, const std::string& folder);

// Is path a symbolic link that points at target (the same name in the same
// folder)?
bool LinksTo(const std::string& path, const std::string& target);

}  // namespace platform
