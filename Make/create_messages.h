#pragma once

// The texts of Create's own message boxes.
namespace create_message {

inline constexpr char kNoFolderToCreate[] = "作成するフォルダが存在しません。";
inline constexpr char kPathFailed[] = "フォルダパスの取得に失敗しました。";
inline constexpr char kCreationFailed[] = "フォルダ作成に失敗しました。";
inline constexpr char kSelectTarget[] = "コピー先フォルダを選択して下さい。";
inline constexpr char kPathNotFound[] = "指定されたパスが見つかりません。";
inline constexpr char kParentMissing[] = "存在してないフォルダの下に新規フォルダを作成しようとしました";
inline constexpr char kNameTooLong[] = "名前が長すぎます";
// A filled field of a pasted plan made two of its names equal.
inline constexpr char kAlreadyPlanned[] = "すでにリストに存在しています。";
inline constexpr char kCreated[] = "作成に成功しました。";
// A plan on the clipboard gets the bound of a plan file.
inline constexpr char kClipboardPlanTooLarge[] = "クリップボードの内容が大きすぎます（256 MiB まで）。";
inline constexpr char kOutOfMemory[] = "メモリが足りないため、作成を中止しました。";

}  // namespace create_message
