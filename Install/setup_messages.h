#pragma once

// Every message Setup shows, once.
namespace setup_message {

inline constexpr const char* kEmptyPath = "インストール先パスを入力して下さい。";
// Follows the path and a line break.
inline constexpr const char* kAskCreate = "は存在しません。作成しますか？";
// A line break and the path follow.
inline constexpr const char* kPathNotFound = "指定されたパスが見つかりません。";
inline constexpr const char* kCopyFailed = "ファイルのコピーに失敗しました。";
inline constexpr const char* kShortcutFailed = "ショートカットの作成に失敗しました。";
// The folder picker's title.
inline constexpr const char* kPickInstallFolder = "インストール先を選択して下さい";
inline constexpr const char* kInstalled = "インストールが完了しました";

}  // namespace setup_message
