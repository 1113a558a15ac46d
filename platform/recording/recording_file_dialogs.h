#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace platform {

// Stand-in for the file dialogs in tests: records every opening in order and
// answers from a script.
class RecordingFileDialogs : public FileDialogs {
 public:
  enum class Kind { Open, Save, Name, ShowFolder };
  struct Event {
    Kind kind;
    std::string title;  // the dialog's title, or the folder shown
    std::string startFolder;
    std::vector<FileFilter> filters;
    std::string initialText = {};  // what the name dialog or the save dialog's name box started with
    bool operator==(const Event&) const = default;
  };

  std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& startFolder,
                                              const std::vector<FileFilter>& filters) override;
  std::optional<std::string> ChooseFileToSave(const std::string& title, const std::string& startFolder,
                                              const std::vector<FileFilter>& filters, const std::string& defaultSuffix,
                                              const std::string& proposedName = {}) override;
  std::optional<std::string> AskName(const std::string& title, const std::string& label,
                                     const std::string& initialText) override;
  bool ShowFolder(const std::string& folder) override;

  // Scripted answers, used in order; running out of them is a test error.
  std::deque<std::optional<std::string>> chosenFiles;
  std::deque<std::optional<std::string>> typedNames;
  bool fileManagerStarts = true;

  std::vector<Event> events;

 private:
  std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers, const std::string& what);
};

}  // namespace platform
