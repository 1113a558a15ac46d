#pragma once

// The texts of the Send To tools' message boxes.
namespace sendto_message {

inline constexpr char kSelectFolders[] = "フォルダを選択して下さい。";
inline constexpr char kNameFailed[] = "フォルダ名の取得に失敗しました。";
inline constexpr char kReadOnlyOrHidden[] = "読み取り専用、または隠し属性になっています。";
inline constexpr char kCopyFailed[] = "フォルダのコピーに失敗しました。";

inline constexpr char kNoFolderToCreate[] = "作成するフォルダが存在しません。";
inline constexpr char kPathFailed[] = "フォルダパスの取得に失敗しました。";
inline constexpr char kCreationFailed[] = "フォルダ作成に失敗しました。";
inline constexpr char kSelectTarget[] = "コピー先フォルダを選択して下さい。";
inline constexpr char kPathNotFound[] = "指定されたパスが見つかりません。";
inline constexpr char kParentMissing[] = "存在してないフォルダの下に新規フォルダを作成しようとしました";
inline constexpr char kNameTooLong[] = "名前が長すぎます";
inline constexpr char kCreated[] = "作成に成功しました。";

}  // namespace sendto_message
