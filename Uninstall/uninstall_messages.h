#pragma once

// Every message Uninstall shows, once.
namespace uninstall_message {

// The two lines of the message after a complete run, a line break between them.
inline constexpr const char* kUninstalled = "アンインストールが完了しました。";
inline constexpr const char* kRemoveUninstallToo = "完全に削除する場合はUninstallも削除して下さい。";
inline constexpr const char* kFailed = "アンインストールに失敗しました。";

}  // namespace uninstall_message
