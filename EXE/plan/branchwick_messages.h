#pragma once

#include "shared/shared_messages.h"

// Every message Branchwick shows, each text once.
namespace branchwick_message {

// The creation run.
inline constexpr const char* kNoDestination = "コピー先パスを入力して下さい。";
inline constexpr const char* kEmptyPlan = shared_message::kNothingToCreate;
inline constexpr const char* kAskCreate = "は存在しません。作成しますか？";
inline constexpr const char* kPathNotFound = shared_message::kPathNotFound;
inline constexpr const char* kParentMissing = shared_message::kParentMissing;
inline constexpr const char* kAlreadyExists = "ディレクトリが存在しています";
inline constexpr const char* kNameTooLong = shared_message::kNameTooLong;
inline constexpr const char* kSucceeded = "作成に成功しました";
// The menu command beside OK that makes only the planned folders not there yet.
inline constexpr const char* kFillInCommand = "不足分だけ作成(&C)";
// The memory ran short: the run ends there, with what was made before it.
inline constexpr const char* kCreationOutOfMemory = shared_message::kOutOfMemory;
// After a refusal's text, on a line of its own: folders made ahead of it
// that could not be removed again, "これより後に作成したフォルダ 12 個を元に戻せませんでした。"
inline constexpr const char* kLeftAheadBefore = "これより後に作成したフォルダ ";
inline constexpr const char* kLeftAheadAfter = " 個を元に戻せませんでした。";
// The same when requests still under way may have made more.
inline constexpr const char* kLeftAheadAtLeast = " 個以上を元に戻せませんでした。";

// The serial and rename dialogs.
inline constexpr const char* kCountNotNumber = "個数に数字を入力して下さい。";
inline constexpr const char* kCountOutOfRange = "1～99の値を入力して下さい。";
inline constexpr const char* kNameMissing = "作成フォルダ名を入力して下さい。";
inline constexpr const char* kAlreadyPlanned = shared_message::kAlreadyPlanned;
inline constexpr const char* kSameName = "同じ名前のフォルダは作成できません。";

// The source folder.
inline constexpr const char* kDropAFolder = "フォルダをドロップして下さい。";
// Also the answer to a command-line path that is no folder, not just to a drop.
inline constexpr const char* kSearchFailed = "フォルダ検索に失敗しました。";
// Shown when a drop brings no local files at all.
inline constexpr const char* kBadData = "データの形式が誤っています。";
inline constexpr const char* kPickSource = "コピー元フォルダを選択して下さい";
inline constexpr const char* kPickDestination = "コピー先フォルダを選択して下さい";

// A text read into the plan: the line ("3 行目"), then what is wrong with it.
inline constexpr const char* kLineNumber = shared_message::kLineNumber;
inline constexpr const char* kTextNotAPlan = "フォルダの一覧として読めない文字があります。";
inline constexpr const char* kTextMixedFormats = "パスの一覧と字下げの一覧が混ざっています。";
inline constexpr const char* kTextMixedRoots = "始まりの異なるパスが混ざっています。";
inline constexpr const char* kTextSkipsALevel = "上の行より2段以上深く字下げされています。";
inline constexpr const char* kTextMixedIndentation = "字下げのタブと空白が揃っていません。";
inline constexpr const char* kTextUnreadableIndent = "字下げの深さが読み取れません。";
inline constexpr const char* kTextNoNameAbove = "空のセルの上に名前がありません。";

// The plan on the clipboard (コピー, 貼り付け).
inline constexpr const char* kCopyFailed = "クリップボードにコピーできませんでした。";
inline constexpr const char* kClipboardUnreadable = "クリップボードを読み込めませんでした。";
inline constexpr const char* kClipboardEmpty = "クリップボードにフォルダの一覧がありません。";
inline constexpr const char* kClipboardPlanUnreadable = "クリップボードのプランが読み取れません。";
// A plan on the clipboard gets the bound of a plan file.
inline constexpr const char* kClipboardPlanTooLarge = shared_message::kClipboardPlanTooLarge;
// Asked after a numbered list is read: its numbers go before the names, so the plan keeps its order.
inline constexpr const char* kAskKeepListNumbers =
    "番号付きの一覧です。番号を名前の先頭に残して、一覧の順に並べますか？";
// After the first refused name: "ほかに 3 件".
inline constexpr const char* kMoreRefused = "ほかに ";
// The space here and the one ending kMoreRefused surround the count, so the number goes between
// them without spaces of its own.
inline constexpr const char* kMoreRefusedCount = " 件";

// Plan files and templates: the path, a line break, then the text.
inline constexpr const char* kPlanFileMissing = shared_message::kPlanFileMissing;
inline constexpr const char* kPlanFileIsFolder = shared_message::kPlanFileIsFolder;
inline constexpr const char* kPlanFileSpecial = shared_message::kPlanFileSpecial;
inline constexpr const char* kPlanFileUnreadable = shared_message::kPlanFileUnreadable;
inline constexpr const char* kPlanFileTooLarge = shared_message::kPlanFileTooLarge;
inline constexpr const char* kPlanFileNotText = shared_message::kPlanFileNotText;
inline constexpr const char* kAskReplaceFile = "は既に存在します。置き換えますか？";
inline constexpr const char* kSaveTargetNotFile = "通常のファイルではないため保存できません。";
inline constexpr const char* kPlanSaveFailed = "ファイルを保存できませんでした。";
inline constexpr const char* kPlanTooLargeToSave =
    "プランが大きすぎるため保存できません（ファイルにして 256 MiB まで）。";
inline constexpr const char* kTemplateFolderFailed = shared_message::kTemplateFolderFailed;
inline constexpr const char* kFileManagerFailed = shared_message::kFileManagerFailed;

// Asked before a command replaces a plan too large to undo.
inline constexpr const char* kAskReplaceWithoutUndo =
    "今のプランが大きすぎるため、この操作は元に戻せません。それまでの操作も元に戻せなくなります。続けますか？";

// The plan files' dialogs and menus.
inline constexpr const char* kOpenPlanTitle = "開く";
inline constexpr const char* kSavePlanTitle = "名前を付けて保存";
inline constexpr const char* kSaveTemplateTitle = "テンプレートとして保存";
inline constexpr const char* kTemplateNameLabel = "テンプレート名";
inline constexpr const char* kPlanFilter = "Branchwick プラン";
inline constexpr const char* kTextFilter = "テキスト";
inline constexpr const char* kAllFilesFilter = "すべてのファイル";
inline constexpr const char* kNoTemplates = "(テンプレートがありません)";
// The template folders in テンプレート: until the first listing is back, and
// after a folder's path when it did not answer in time or is not there.
inline constexpr const char* kTemplatesListing = "(読み込み中...)";
inline constexpr const char* kTemplateFolderNotConnected = shared_message::kTemplateFolderNotConnected;
inline constexpr const char* kTemplateFolderMissing = "(見つかりません)";
// The team folders' dialog; a message about a folder is the path, a line break, then the text.
inline constexpr const char* kTeamFoldersCommand = "共有テンプレートフォルダの設定...";
inline constexpr const char* kTeamFoldersTitle = "共有テンプレートフォルダの設定";
inline constexpr const char* kTeamFoldersLabel = "共有テンプレートフォルダ";
inline constexpr const char* kAddTeamFolderButton = "追加(&A)...";
inline constexpr const char* kRemoveTeamFolderButton = "削除(&D)";
// What a screen reader calls those two buttons.
inline constexpr const char* kAddTeamFolderName = "共有テンプレートフォルダを追加";
inline constexpr const char* kRemoveTeamFolderName = "共有テンプレートフォルダを削除";
inline constexpr const char* kPickTeamFolderTitle = "共有テンプレートフォルダを選択して下さい";
inline constexpr const char* kTeamFolderAlreadyAdded = "このフォルダは既に追加されています。";
inline constexpr const char* kTeamFoldersNotSaved = "共有テンプレートフォルダの設定を保存できませんでした。";

// A plan kept in a file, as a document is: the question before a replace,
// which names the file 「p.bwplan」 or the template テンプレート「名前」 before
// kAskReplaceFile; the question before closing it changed (the file's name,
// a line break, then the question) and its buttons; how the window shows its
// file: the name, the mark of changes not saved and what a screen reader says
// of them.
inline constexpr const char* kNameOpens = "「";
inline constexpr const char* kNameCloses = "」";
inline constexpr const char* kTemplateWord = shared_message::kTemplates;
inline constexpr const char* kAskSaveChanges = "変更を保存しますか？";
inline constexpr const char* kSaveButton = "保存";
inline constexpr const char* kDontSaveButton = "保存しない";
inline constexpr const char* kCancelButton = "キャンセル";
inline constexpr const char* kUnsavedMark = " *";
inline constexpr const char* kUnsavedSpoken = "、未保存の変更があります";
inline constexpr const char* kPlanFileCaption = "プランのファイル";

}  // namespace branchwick_message
