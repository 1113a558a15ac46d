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

// テンプレートから作成: a template (a plan file) made under the selected folders.
inline constexpr char kTemplateWindowCaption[] = "テンプレートから作成";
inline constexpr char kTemplatesCaption[] = "テンプレート";
inline constexpr char kPersonalTemplates[] = "個人用";
inline constexpr char kSystemTemplates[] = "システム";
inline constexpr char kTeamTemplates[] = "チーム";
inline constexpr char kNotConnected[] = "(接続できません)";
inline constexpr char kListingTemplates[] = "(テンプレートを探しています…)";
// No template in any folder: where the user's own go.
inline constexpr char kNoTemplatesAnywhere[] =
    "テンプレートがありません。次のフォルダにプランのファイル (.bwplan) を置いて下さい:";
inline constexpr char kTargetsCaption[] = "作成先";
inline constexpr char kPreviewCaption[] = "作成されるフォルダ";
inline constexpr char kWordsCaption[] = "名前の入力";
inline constexpr char kFillInExisting[] = "既存のフォルダには不足分だけ作成する";
inline constexpr char kOpenTemplateFolder[] = "テンプレートフォルダを開く";
inline constexpr char kChooseTemplate[] = "テンプレートを選択して下さい。";
inline constexpr char kReadingTemplate[] = "(読み込み中…)";
inline constexpr char kTemplateFolderFailed[] = "テンプレートフォルダを作成できませんでした。";
inline constexpr char kFileManagerFailed[] = "ファイルマネージャーを起動できませんでした。";
inline constexpr char kTemplateMissing[] = "ファイルが見つかりません。";
inline constexpr char kTemplateIsFolder[] = "フォルダです。プランのファイルを指定して下さい。";
inline constexpr char kTemplateSpecial[] = "通常のファイルではないため開けません。";
inline constexpr char kTemplateUnreadable[] = "ファイルを読み込めませんでした。";
inline constexpr char kTemplateTooLarge[] = "ファイルが大きすぎます（256 MiB まで）。";
inline constexpr char kTemplateNotText[] = "プランのテキストファイルではありません。";
inline constexpr char kLineNumber[] = " 行目";
inline constexpr char kNoDisplayForWindow[] = "テンプレートから作成するには画面が必要です。";

}  // namespace create_message
