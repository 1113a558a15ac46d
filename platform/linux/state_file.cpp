#include "platform/state_file.h"

#include <cstdlib>

#include "platform/path_syntax.h"
#include "platform/shortcuts/user_folders.h"
#include "platform/text_files.h"

namespace platform {
namespace {

std::optional<std::string> StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative value is to be ignored, as the base directory rules say.
  if (state != nullptr && std::string(state).starts_with(kSeparator)) return JoinPath(state, "branchwick");
  const auto home = HomeFolder();
  if (!home) return std::nullopt;
  return JoinPath(*home, ".local/state/branchwick");
}

}  // namespace

std::optional<std::string> StateFilePath(const std::string& name) {
  const auto folder = StateFolder();
  if (!folder) return std::nullopt;
  return JoinPath(*folder, name);
}

std::optional<std::string> ReadStateFile(const std::string& name, std::size_t maxBytes) {
  const auto path = StateFilePath(name);
  if (!path) return std::nullopt;
  FileText file = ReadWholeFile(*path, maxBytes);
  if (file.problem != ReadProblem::None) return std::nullopt;
  return std::move(file.text);
}

bool WriteStateFile(const std::string& name, const std::string& text) {
  const auto folder = StateFolder();
  if (!folder || !MakeFolderLevels(*folder)) return false;
  return ReplaceFileText(JoinPath(*folder, name), text) == 0;
}

}  // namespace platform
