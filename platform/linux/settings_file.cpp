#include "platform/settings_file.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/line_escapes.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/user_folders.h"
#include "platform/text_files.h"

namespace platform {
namespace {

// Far more than settings ever take; a larger file is no settings file.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
constexpr const char* kSettingsFileName = "settings";

std::optional<std::string> SettingsFolder(const std::string& program) {
  const auto config = ConfigHome();
  if (!config) return std::nullopt;
  return JoinPath(*config, program);
}

// A value may hold any byte; "=" is the file's own separator.
std::string Escaped(std::string_view value) {
  std::string text;
  AppendLineEscaped(text, value, "=");
  return text;
}

// Every line "name=value"; anything else makes the whole file damaged.
std::optional<Settings> ParsedSettings(std::string_view text) {
  Settings settings;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    auto name = LineUnescaped(line.substr(0, equals));
    auto value = LineUnescaped(line.substr(equals + 1));
    if (!name || !value) return std::nullopt;
    settings[std::move(*name)] = std::move(*value);
  }
  return settings;
}

}  // namespace

Settings ReadSettings(const std::string& program) {
  const auto folder = SettingsFolder(program);
  if (!folder) return {};
  const FileText file = ReadWholeFile(JoinPath(*folder, kSettingsFileName), kMaxSettingsBytes);
  if (file.problem != ReadProblem::None) return {};
  return ParsedSettings(file.text).value_or(Settings());
}

bool WriteSettings(const std::string& program, const Settings& settings) {
  const auto folder = SettingsFolder(program);
  if (!folder || !MakeFolderLevels(*folder)) return false;
  std::string text;
  for (const auto& [name, value] : settings) text += Escaped(name) + '=' + Escaped(value) + '\n';
  return ReplaceFileText(JoinPath(*folder, kSettingsFileName), text) == 0;
}

}  // namespace platform
