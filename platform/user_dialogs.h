#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Messages break their lines this way; the boxes show it as a line break.
inline constexpr std::string_view kLineBreak = "\r\n";

enum class Answer { Yes, No };

// The side of the platform that faces the user. Every box is modal and
// carries the program's title as its caption; texts are shown as plain text.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  virtual void ShowMessage(const std::string& text) = 0;
  virtual Answer AskYesNo(const std::string& text) = 0;
  // Moves the keyboard focus to the control with this form name, such as "txtPath(1)".
  virtual void MoveFocus(const std::string& control) = 0;
  // Nothing when the user cancels.
  virtual std::optional<std::string> PickFolder(const std::string& title, const std::string& startFolder) = 0;
};

}  // namespace platform
