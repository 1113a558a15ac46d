#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One filter of a file dialog: its caption and its patterns, such as
// {"Branchwick プラン", {"*.bwplan"}}.
struct FileFilter {
  std::string caption;
  std::vector<std::string> patterns;
  bool operator==(const FileFilter&) const = default;
};

// The side of the desktop that the plan files need: the file dialogs, a
// name typed in, and a folder shown in the user's file manager. Every
// dialog is modal; nothing comes back when the user cancels.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  virtual std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& startFolder,
                                                      const std::vector<FileFilter>& filters) = 0;
  // Never asks about replacing a file itself: the caller does, in its own words.
  // A name typed without a suffix gets `defaultSuffix`; the name box starts
  // with `proposedName`.
  virtual std::optional<std::string> ChooseFileToSave(const std::string& title, const std::string& startFolder,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::string& defaultSuffix,
                                                      const std::string& proposedName = {}) = 0;
  // The box starts with initialText, so a name that was refused can be mended.
  virtual std::optional<std::string> AskName(const std::string& title, const std::string& label,
                                             const std::string& initialText) = 0;
  // False when no file manager could be started.
  virtual bool ShowFolder(const std::string& folder) = 0;
};

}  // namespace platform
