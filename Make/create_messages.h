#pragma once

#include "shared/shared_messages.h"

// The texts of Create's own message boxes.
namespace create_message {

inline constexpr const char* kNoFolderToCreate = shared_message::kNothingToCreate;
inline constexpr char kPathFailed[] = "フォルダパスの取得に失敗しました。";
inline constexpr char kCreationFailed[] = "フォルダ作成に失敗しました。";
inline constexpr char kSelectTarget[] = "コピー先フォルダを選択して下さい。";
inline constexpr const char* kPathNotFound = shared_message::kPathNotFound;
inline constexpr const char* kParentMissing = shared_message::kParentMissing;
inline constexpr const char* kNameTooLong = shared_message::kNameTooLong;
// A filled field of a pasted plan made two of its names equal.
inline constexpr const char* kAlreadyPlanned = shared_message::kAlreadyPlanned;
inline constexpr const char* kCreated = shared_message::kCreated;
// A plan on the clipboard gets the bound of a plan file.
inline constexpr const char* kClipboardPlanTooLarge = shared_message::kClipboardPlanTooLarge;
inline constexpr const char* kOutOfMemory = shared_message::kOutOfMemory;

// テンプレートから作成: a template (a plan file) made under the selected folders.
inline constexpr char kTemplateWindowCaption[] = "テンプレートから作成";
inline constexpr const char* kTemplatesCaption = shared_message::kTemplates;
inline constexpr char kPersonalTemplates[] = "個人用";
inline constexpr char kSystemTemplates[] = "システム";
inline constexpr char kTeamTemplates[] = "チーム";
inline constexpr const char* kNotConnected = shared_message::kTemplateFolderNotConnected;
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
inline constexpr const char* kTemplateFolderFailed = shared_message::kTemplateFolderFailed;
inline constexpr const char* kFileManagerFailed = shared_message::kFileManagerFailed;
inline constexpr const char* kTemplateMissing = shared_message::kPlanFileMissing;
inline constexpr const char* kTemplateIsFolder = shared_message::kPlanFileIsFolder;
inline constexpr const char* kTemplateSpecial = shared_message::kPlanFileSpecial;
inline constexpr const char* kTemplateUnreadable = shared_message::kPlanFileUnreadable;
inline constexpr const char* kTemplateTooLarge = shared_message::kPlanFileTooLarge;
inline constexpr const char* kTemplateNotText = shared_message::kPlanFileNotText;
inline constexpr const char* kLineNumber = shared_message::kLineNumber;
inline constexpr char kNoDisplayForWindow[] = "テンプレートから作成するには画面が必要です。";

}  // namespace create_message
