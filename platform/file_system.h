#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
// A failure none of the codes above names: its message shows the system's own
// error number, which may equal one of them by chance.
inline constexpr int kOther = -1;
}  // namespace creation_code

// What a creation reports: the code the programs tell apart and, for a
// failure the system refused, its error number.
struct CreationResult {
  int code = creation_code::kCreated;
  int systemError = 0;  // 0 when created or refused before the system was asked
  bool operator==(const CreationResult&) const = default;
  // The number a message shows: the code, or for kOther the system's number.
  int ShownNumber() const { return code == creation_code::kOther ? systemError : code; }
};

// Attribute value of a path the user named, following links; nothing when
// the path does not exist or cannot be examined.
std::optional<int> FileAttributes(const std::string& path);

// Names of the sub-folders of a folder, in the order the directory gives
// them. Dot-names are hidden and a link is never a sub-folder, so a walk
// over these names cannot circle. Nothing when the folder cannot be read.
std::optional<std::vector<std::string>> ReadSubfolderNames(const std::string& folder);

// Which folder a listing came from: the same pair means the same folder,
// whatever path reached it.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// A folder's identity and its sub-folder names as ReadSubfolderNames gives them.
struct FolderListing {
  FolderIdentity identity;
  std::vector<std::string> subfolders;
};

// ReadSubfolderNames with the identity of the folder that was read, from the
// same opening.
std::optional<FolderListing> ReadFolderListing(const std::string& folder);

// A folder held open, so that what is made below it stays below it even when
// a level of its path is renamed or replaced by a link meanwhile.
class HeldFolder {
 public:
  // The folder as the user named it: a link on its path is followed, once.
  static HeldFolder Named(const std::string& path);
  // The folder a walk reached at `path`: a link in its last level is not
  // followed, so it is no folder (kPathNotFound or kLinkLoop).
  static HeldFolder Reached(const std::string& path);
  HeldFolder(HeldFolder&& other) noexcept;
  HeldFolder& operator=(HeldFolder&& other) noexcept;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  ~HeldFolder();

  // kCreated when the folder is held, else the result of the failed opening,
  // which every folder made below it reports.
  const CreationResult& Result() const { return result_; }
  // Nothing when the folder is not held.
  std::optional<FolderIdentity> Identity() const;
  // Its opening failed for want of a free descriptor (ours or the system's),
  // not for anything about the folder.
  bool OutOfDescriptors() const;
  // On a disk of this machine, not a network share or a user-space file
  // system: there every path that reaches the folder gives its identity.
  bool OnLocalDisk() const;
  // A sub-folder, never through a link: a link or a file there is no folder
  // (kPathNotFound).
  // "." and ".." are refused as bad names: they would leave this folder.
  HeldFolder Below(const std::string& name) const;
  // Makes a sub-folder; kCreated or the failure. With `made`, the identity
  // of the new folder is noted there (left as it is when it cannot be read).
  CreationResult MakeBelow(const std::string& name, FolderIdentity* made = nullptr) const;
  // Removes an empty sub-folder; false when it is not there or not empty.
  bool RemoveBelow(const std::string& name) const;
  // The same, only while the sub-folder is the folder of `identity`: one
  // made in its place by someone else stays.
  bool RemoveBelow(const std::string& name, const FolderIdentity& identity) const;
  // ReadFolderListing of this folder, from the opening it is held by; each
  // call lists it from the start. Nothing when it is not held.
  std::optional<FolderListing> Listing();
  // The same through an opening of its own, so that threads listing one held
  // folder at once never share a position in it.
  std::optional<FolderListing> ListingApart() const;
  // The Listing of sub-folder `name`, never through a link; `opened` holds
  // it when it was opened for the listing. A folder with no sub-folders may
  // be listed without opening it, where its link count tells so safely.
  std::optional<FolderListing> ListingBelow(const std::string& name, std::optional<HeldFolder>& opened) const;

 private:
  HeldFolder(int fd, CreationResult result) : fd_(fd), result_(result) {}
  int fd_;
  CreationResult result_;
  bool listed_ = false;  // a listing read on: the next one starts over
};

// The number of files this process may hold open at once.
std::size_t OpenFileLimit();

// For tests that change the tree at a known moment: called with the name of
// each folder HeldFolder::MakeBelow has just made, on the thread that made it.
// Set only while no creation runs.
void SetAfterMakeHook(std::function<void(const std::string& name)> hook);

// Makes one folder; kCreated or the failure.
CreationResult CreateFolder(const std::string& path);

// The creation result for a system error number: the one table of which
// error means which code.
CreationResult FolderCreationResult(int errnum);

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

// The path as the system reads it: every link on it followed, its "." and
// ".." names and doubled separators gone. Nothing when it cannot be resolved.
std::optional<std::string> RealPath(const std::string& path);

// The running program's own file, and the folder that holds it.
std::optional<std::string> RunningProgramPath();
std::optional<std::string> RunningProgramFolder();

}  // namespace platform
