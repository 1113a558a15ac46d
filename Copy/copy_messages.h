#pragma once

// The text of Copy's own message box.
namespace copy_message {

inline constexpr char kCopyFailed[] = "フォルダのコピーに失敗しました。";

}  // namespace copy_message
