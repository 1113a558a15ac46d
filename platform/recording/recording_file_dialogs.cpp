#include "platform/recording/recording_file_dialogs.h"

#include <stdexcept>

namespace platform {

// An empty optional in the queue is a valid answer and is passed on; only an empty queue throws.
std::optional<std::string> RecordingFileDialogs::Next(std::deque<std::optional<std::string>>& answers,
                                                      const std::string& what) {
  if (answers.empty()) throw std::logic_error("unscripted dialog: " + what);
  auto answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> RecordingFileDialogs::ChooseFileToOpen(const std::string& title,
                                                                  const std::string& startFolder,
                                                                  const std::vector<FileFilter>& filters) {
  events.push_back({Kind::Open, title, startFolder, filters});
  return Next(chosenFiles, title);
}

std::optional<std::string> RecordingFileDialogs::ChooseFileToSave(const std::string& title,
                                                                  const std::string& startFolder,
                                                                  const std::vector<FileFilter>& filters,
                                                                  const std::string& /*defaultSuffix*/,
                                                                  const std::string& proposedName) {
  events.push_back({Kind::Save, title, startFolder, filters, proposedName});
  return Next(chosenFiles, title);
}

std::optional<std::string> RecordingFileDialogs::AskName(const std::string& title, const std::string& /*label*/,
                                                         const std::string& initialText) {
  events.push_back({Kind::Name, title, {}, {}, initialText});
  return Next(typedNames, title);
}

bool RecordingFileDialogs::ShowFolder(const std::string& folder) {
  // The folder takes the place of the title, and a fixed flag answers, so repeated calls agree
  // until the test changes it.
  events.push_back({Kind::ShowFolder, folder, {}, {}});
  return fileManagerStarts;
}

}  // namespace platform
