#pragma once

#include <optional>
#include <string>
#include <vector>

// The file system as the programs see it. Paths are byte strings handed to
// the system unchanged; calls that can fail say so in their result.
namespace platform {

// Attribute bits in the values FileAttributes reports.
namespace attribute {
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kDirectory = 16;
inline constexpr int kArchive = 32;
}  // namespace attribute

// Codes that CreateFolder reports; the programs tell these apart.
namespace creation_code {
inline constexpr int kCreated = 0;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kWriteProtected = 19;
inline constexpr int kDiskFull = 112;
inline constexpr int kBadName = 123;
inline constexpr int kAlreadyExists = 183;
inline constexpr int kNameTooLong = 206;
inline constexpr int kLinkLoop = 1921;
}  // namespace creation_code

// Attribute value of a path the user named, following links; nothing when
// the path does not exist or cannot be examined.
std::optional<int> FileAttributes(const std::string& path);

// Names of the sub-folders of a folder, in the order the directory gives
// them. Dot-names are hidden and a link is never a sub-folder, so a walk
// over these names cannot circle. Nothing when the folder cannot be read.
std::optional<std::vector<std::string>> ReadSubfolderNames(const std::string& folder);

// Makes one folder; kCreated or the code of the failure.
int CreateFolder(const std::string& path);

// The creation code for a system error number.
int FolderCreationCode(int errnum);

// Does the path name an existing file or folder (following links)? A path
// ending with the separator names the folder itself. Nothing when the lookup
// itself fails for another reason than a missing path.
std::optional<bool> LookUpPath(const std::string& path);

// A regular file or a link (not followed, so a dangling one counts); folders
// and dot-names count as absent.
bool IsPlainFile(const std::string& path);

// Copies a regular file, keeping its mode bits; replaces a regular target.
// Anything else on either side (a FIFO, a device) fails at once.
bool CopyFileKeepingMode(const std::string& from, const std::string& to);

bool DeleteFile(const std::string& path);

std::optional<std::string> CurrentDirectory();

// The folder that holds the running program's file.
std::optional<std::string> RunningProgramFolder();

}  // namespace platform
