#pragma once

// The texts of the message boxes the shared folder routines show, in every
// program that compiles them in, the one every window program writes when it
// has no display, and those Branchwick and Create both show: each text is
// written once, and each program's own header names the ones it shows.
namespace shared_message {

inline constexpr char kForbiddenCharacters[] = "名前に次の文字は使えません。";
inline constexpr char kMalformedPath[] = "パス名が不正です。";
inline constexpr char kNoDisplay[] = "ディスプレイに接続できないため、ウィンドウを表示できません。";
// Every program with windows, when the system refuses the threads its toolkit needs.
inline constexpr char kNoThreads[] = "スレッドを作成できないため、終了します。";
// Why a file could not be saved, when its folder takes no new file (the file itself may be writable).
inline constexpr char kFolderNotWritable[] = "保存先のフォルダに書き込めません。";

// A creation run the user stopped: "中止しました。作成したフォルダ: 12 個", then the target.
inline constexpr char kStopped[] = "中止しました。";
inline constexpr char kFoldersMade[] = "作成したフォルダ: ";
inline constexpr char kFoldersUnit[] = " 個";
// Create's success; a run that filled in only what was missing adds, on a
// line of its own, "作成したフォルダ: 3 個、既にあったフォルダ: 5 個".
inline constexpr char kCreated[] = "作成に成功しました。";
inline constexpr char kFoldersFound[] = "、既にあったフォルダ: ";

// What both Branchwick and Create show.
inline constexpr char kNothingToCreate[] = "作成するフォルダが存在しません。";
inline constexpr char kPathNotFound[] = "指定されたパスが見つかりません。";
inline constexpr char kParentMissing[] = "存在してないフォルダの下に新規フォルダを作成しようとしました";
inline constexpr char kNameTooLong[] = "名前が長すぎます";
inline constexpr char kAlreadyPlanned[] = "すでにリストに存在しています。";
inline constexpr char kClipboardPlanTooLarge[] = "クリップボードの内容が大きすぎます（256 MiB まで）。";
inline constexpr char kOutOfMemory[] = "メモリが足りないため、作成を中止しました。";
// Reading a plan file (a template among them), each refusal after its path.
inline constexpr char kPlanFileMissing[] = "ファイルが見つかりません。";
inline constexpr char kPlanFileIsFolder[] = "フォルダです。プランのファイルを指定して下さい。";
inline constexpr char kPlanFileSpecial[] = "通常のファイルではないため開けません。";
inline constexpr char kPlanFileUnreadable[] = "ファイルを読み込めませんでした。";
inline constexpr char kPlanFileTooLarge[] = "ファイルが大きすぎます（256 MiB まで）。";
inline constexpr char kPlanFileNotText[] = "プランのテキストファイルではありません。";
inline constexpr char kLineNumber[] = " 行目";
// The template folders.
inline constexpr char kTemplates[] = "テンプレート";
inline constexpr char kTemplateFolderNotConnected[] = "(接続できません)";
inline constexpr char kTemplateFolderFailed[] = "テンプレートフォルダを作成できませんでした。";
inline constexpr char kFileManagerFailed[] = "ファイルマネージャーを起動できませんでした。";

// Between the start and the end of an entry too long to show whole.
inline constexpr char kElided[] = "…";

// A filled field left a folder name empty.
inline constexpr char kEmptyName[] = "フォルダ名が空になります。";

// 名前の入力's refusals. A blank answer: "「案件名」を入力して下さい。"
inline constexpr char kAnswerMissingBefore[] = "「";
inline constexpr char kAnswerMissingAfter[] = "」を入力して下さい。";
// An answer that is none of a word's choices: "「部署」は一覧から選んで下さい。"
inline constexpr char kAnswerNotAChoiceAfter[] = "」は一覧から選んで下さい。";
// The entry, a line break, then the text.
inline constexpr char kFilledNameTooLong[] = "フォルダ名が長すぎます（255 バイトまで）。";
inline constexpr char kFilledPathTooLong[] = "パスが長すぎます（4095 バイトまで）。";
// A plan file's line holding a raw control character (a tab, ESC ...).
inline constexpr char kRawControlCharacter[] = "制御文字（タブなど）は %09 のように書いて下さい。";

// 名前の入力's captions: where the folders go, "コピー先 (3 か所)" when several.
inline constexpr char kWhereCaption[] = "コピー先";
inline constexpr char kWherePlaces[] = " か所";
inline constexpr char kSameAnswers[] = "どのコピー先にも同じ答えを使います。";
// Below the tree of the parts to be made: "作成するフォルダ: 12 / 15 個".
inline constexpr char kPartsCountBefore[] = "作成するフォルダ: ";
inline constexpr char kPartsCountBetween[] = " / ";
inline constexpr char kPartsCountAfter[] = " 個";

}  // namespace shared_message
