#include "platform/settings_file.h"

#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/path_syntax.h"
#include "platform/shortcuts/user_folders.h"
#include "platform/text_files.h"

namespace platform {
namespace {

// Far more than settings ever take; a larger file is no settings file.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
constexpr const char* kSettingsFileName = "settings";
constexpr char kEscape = '%';
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::optional<std::string> SettingsFolder(const std::string& program) {
  const auto config = ConfigHome();
  if (!config) return std::nullopt;
  return JoinPath(*config, program);
}

// A value may hold any byte: the ones that would break its line, and the
// escape itself, are written as % and two hex digits.
std::string Escaped(std::string_view value) {
  std::string text;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == kEscape || c == '=') {
      text += kEscape;
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0xF];
    } else {
      text += c;
    }
  }
  return text;
}

int HexValue(char c) {
  const std::size_t at = kHexDigits.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kEscape) {
      value += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    value += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return value;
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
    auto name = Unescaped(line.substr(0, equals));
    auto value = Unescaped(line.substr(equals + 1));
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
