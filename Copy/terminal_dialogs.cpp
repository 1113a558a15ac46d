/*
 * Replaces the dialogs where no desktop is reachable: messages go to stderr, and questions get the
 * answer that declines.
 */
#include "terminal_dialogs.h"

#include <cstdio>

void TerminalDialogs::ShowMessage(const std::string& text) {
  std::string shown = text;
  for (auto at = shown.find(platform::kLineBreak); at != std::string::npos;
       at = shown.find(platform::kLineBreak, at)) {
    shown.replace(at, platform::kLineBreak.size(), "\n");
  }
  std::fprintf(stderr, "%s: %s\n", caption_.c_str(), shown.c_str());
}

// The question is still printed, so the user sees what was declined.
platform::Answer TerminalDialogs::AskYesNo(const std::string& text) {
  ShowMessage(text);
  return platform::Answer::No;
}

void TerminalDialogs::MoveFocus(const std::string&) {}

std::optional<std::string> TerminalDialogs::PickFolder(const std::string&, const std::string&) {
  // Callers take an empty result as a cancelled pick.
  return std::nullopt;
}
