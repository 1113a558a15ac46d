#include "platform/shortcuts/launch_script.h"

#include "platform/shortcuts/regular_files.h"

namespace platform {
namespace {

constexpr std::string_view kHead =
    "#!/bin/sh\n"
    "# Made by Branchwick's Setup; its Uninstall removes it.\n";
constexpr std::string_view kExport = "export ";
constexpr std::string_view kExec = "exec ";
constexpr std::string_view kArguments = " \"$@\"\n";
constexpr std::string_view kSuitePrefix = "BRANCHWICK_";

bool IsNameStart(char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
// Nothing a shell or an Exec line gives a meaning to, and no "%".
bool IsValueChar(char c) {
  return IsNameChar(c) || c == '.' || c == ',' || c == ':' || c == '/' || c == '+' || c == '-';
}

// Inside single quotes every byte stands for itself but the quote, which
// closes, is escaped and opens again.
std::string SingleQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

std::string Unquoted(std::string_view quoted) {
  std::string text;
  if (quoted.size() < 2 || quoted.front() != '\'' || quoted.back() != '\'') return text;
  const std::string_view body = quoted.substr(1, quoted.size() - 2);
  for (size_t at = 0; at < body.size(); ++at) {
    if (body.substr(at, 4) == "'\\''") {
      text += '\'';
      at += 3;
    } else {
      text += body[at];
    }
  }
  return text;
}

std::string_view NameOf(std::string_view setting) { return setting.substr(0, setting.find('=')); }

}  // namespace

bool IsPlainSetting(std::string_view setting) {
  const auto equals = setting.find('=');
  if (equals == std::string_view::npos || equals == 0 || !IsNameStart(setting.front())) return false;
  for (size_t at = 0; at < setting.size(); ++at) {
    const char c = setting[at];
    if (at == equals) continue;
    if (at < equals ? !IsNameChar(c) : !IsValueChar(c)) return false;
  }
  return true;
}

std::string LaunchScriptText(const std::string& target, std::string_view setting) {
  return std::string(kHead) + std::string(kExport) + std::string(setting) + "\n" + std::string(kExec) +
         SingleQuoted(target) + std::string(kArguments);
}

std::optional<LaunchScript> ReadLaunchScript(const std::string& path) {
  const auto text = ReadRegularFile(path);
  if (!text || !text->starts_with(std::string(kHead) + std::string(kExport)) || !text->ends_with(kArguments))
    return std::nullopt;
  const std::string_view rest = std::string_view(*text).substr(kHead.size() + kExport.size());
  const auto lineEnd = rest.find('\n');
  if (lineEnd == std::string_view::npos) return std::nullopt;
  LaunchScript script{"", std::string(rest.substr(0, lineEnd))};
  std::string_view exec = rest.substr(lineEnd + 1);
  if (!IsPlainSetting(script.setting) || !exec.starts_with(kExec) || exec.size() < kExec.size() + kArguments.size())
    return std::nullopt;
  exec = exec.substr(kExec.size(), exec.size() - kExec.size() - kArguments.size());
  script.target = Unquoted(exec);
  // Only a text that we write word for word is ours.
  if (script.target.empty() || LaunchScriptText(script.target, script.setting) != *text) return std::nullopt;
  return script;
}

std::string SettingEntrySuffix(std::string_view setting) {
  std::string_view name = NameOf(setting);
  if (name.empty()) return {};
  if (name.starts_with(kSuitePrefix) && name.size() > kSuitePrefix.size()) name.remove_prefix(kSuitePrefix.size());
  std::string suffix = "-";
  for (char c : name) {
    suffix += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c == '_' ? '-' : c;
  }
  return suffix;
}

}  // namespace platform
