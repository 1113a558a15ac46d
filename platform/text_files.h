#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Whole files read and written as texts, for the files a user keeps (plans).
// Only regular files are read or written: a FIFO or device is never opened
// in a way that could wait.
namespace platform {

// What a path names, following links.
enum class FileKind { Missing, Regular, Folder, Special };

// Missing also when the path cannot be examined.
FileKind KindOfFile(const std::string& path);

enum class ReadProblem { None, Missing, Folder, Special, TooLarge, Unreadable };

struct FileText {
  ReadProblem problem = ReadProblem::None;
  int systemError = 0;  // for Unreadable
  std::string text;
};

// The whole content of a regular file of at most `maxBytes` bytes.
FileText ReadWholeFile(const std::string& path, std::size_t maxBytes);

// ReplaceFileText's answer when the folder takes no new file, though the
// file itself may be writable. Never an error number of the system's.
inline constexpr int kFolderNotWritable = -1;

// Makes `text` the file's content: written to a new file beside it, then
// renamed into place, so a failure leaves the old file whole and a save that
// is killed leaves nothing behind where the file system allows. Through links
// to the file they name, made when it is missing. A folder, FIFO or device is
// refused (EISDIR, EINVAL) before anything is written. 0, kFolderNotWritable
// or the system's error number.
int ReplaceFileText(const std::string& path, const std::string& text);

// The system's description of an error number; of kFolderNotWritable, ours:
// the system's would blame the file.
std::string SystemReason(int systemError);

// Makes a folder and its missing parents; true when it is a folder afterwards.
bool MakeFolderLevels(const std::string& path);

}  // namespace platform
