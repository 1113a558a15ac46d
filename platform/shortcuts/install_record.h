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
  File,   // an install entry, relative to the install folder
  Link,   // a symbolic link into the install folder
  Entry,  // a desktop entry that names the install folder
  Icon,   // the application icon
};

struct RecordLine {
  RecordKind kind;
  std::string path;
};

// The record's path in an install folder.
std::string RecordPath(const std::string& installFolder);

// Makes an empty record when there is none; false when the name is taken by
// something that is not a record or it cannot be written.
bool StartRecord(const std::string& installFolder);

// Adds one line to the record of the folder. A folder without a record
// (the target was not installed by Setup) is no failure: nothing is noted.
bool NoteInRecord(const std::string& installFolder, RecordKind kind, const std::string& path);

// The lines, in the order they were noted; nothing when the folder holds no
// record of ours.
std::optional<std::vector<RecordLine>> ReadRecord(const std::string& installFolder);

// Do both paths name the same existing folder (through any links)?
bool SameFolder(const std::string& one, const std::string& other);

// Is path a symbolic link whose target lies directly in folder?
bool LinksInto(const std::string& path, const std::string& folder);

}  // namespace platform
