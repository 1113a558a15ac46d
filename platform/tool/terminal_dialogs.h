#pragma once

#include <string>

#include "platform/user_dialogs.h"

namespace platform {

// Where the messages go when there is no display to show a box on: standard
// error, each line led by the caption. The Send To tools never ask questions.
class TerminalDialogs : public platform::UserDialogs {
 public:
  explicit TerminalDialogs(std::string caption) : caption_(std::move(caption)) {}

  void ShowMessage(const std::string& text) override;
  platform::Answer AskYesNo(const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  std::optional<std::string> PickFolder(const std::string& title, const std::string& startFolder) override;

 private:
  std::string caption_;
};

}  // namespace platform
