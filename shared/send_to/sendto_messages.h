#pragma once

// The texts that the shared folder arguments show; Copy and Create hold their own.
namespace sendto_message {

inline constexpr char kSelectFolders[] = "フォルダを選択して下さい。";
inline constexpr char kNameFailed[] = "フォルダ名の取得に失敗しました。";
inline constexpr char kReadOnlyOrHidden[] = "読み取り専用、または隠し属性になっています。";
// A location the file manager names without a local path; the location stands between the two.
inline constexpr char kUnreachable[] = "次の場所をこのパソコンのフォルダとして開けません。";
inline constexpr char kUnreachableHint[] =
    "GNOME Files・Nemo・Caja・Thunar では GVfs の FUSE サービス（Debian・Ubuntu のパッケージ gvfs-fuse）を、"
    "Dolphin では kio-fuse（パッケージ kio-fuse）をインストールして、ログインし直すと開けるようになります。";

}  // namespace sendto_message
