#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

// Makes `text` the file's content: written to a new file beside it, then
// renamed into place, so a failure leaves the old file whole. Through a link
// to the file it names. A folder, FIFO or device is refused (EISDIR,
// EINVAL) before anything is written. 0 or the system's error number.
int ReplaceFileText(const std::string& path, const std::string& text);

// The system's description of an error number.
std::string SystemReason(int systemError);

// Names of the regular files in a folder (links followed), dot-names hidden,
// in the order the directory gives them. Nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadFileNames(const std::string& folder);

// Makes a folder and its missing parents; true when it is a folder afterwards.
bool MakeFolderLevels(const std::string& path);

}  // namespace platform
