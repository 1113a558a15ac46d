/*
 * Writes messages to standard error with every platform line break turned into a plain newline,
 * and never waits for input: a question is printed and taken as No, and a folder choice comes back
 * as if cancelled.
 */
#include "platform/tool/terminal_dialogs.h"

#include <cstdio>

namespace platform {

void TerminalDialogs::ShowMessage(const std::string& text) {
  std::string shown;
  std::string_view rest = text;
  for (auto at = rest.find(platform::kLineBreak); at != std::string_view::npos; at = rest.find(platform::kLineBreak)) {
    shown.append(rest.substr(0, at)).append("\n");
    rest.remove_prefix(at + platform::kLineBreak.size());
  }
  shown.append(rest);
  std::fprintf(stderr, "%s: %s\n", caption_.c_str(), shown.c_str());
}

platform::Answer TerminalDialogs::AskYesNo(const std::string& text) {
  ShowMessage(text);
  return platform::Answer::No;
}

void TerminalDialogs::MoveFocus(const std::string&) {}

std::optional<std::string> TerminalDialogs::PickFolder(const std::string&, const std::string&) { return std::nullopt; }

}  // namespace platform
