#pragma once

// The texts of the message boxes the shared folder routines show, in every
// program that compiles them in, and the one every window program writes when
// it has no display.
namespace shared_message {

inline constexpr char kForbiddenCharacters[] = "名前に次の文字は使えません。";
inline constexpr char kMalformedPath[] = "パス名が不正です。";
inline constexpr char kNoDisplay[] = "ディスプレイに接続できないため、ウィンドウを表示できません。";

// A creation run the user stopped: "中止しました。作成したフォルダ: 12 個", then the target.
inline constexpr char kStopped[] = "中止しました。";
inline constexpr char kFoldersMade[] = "作成したフォルダ: ";
inline constexpr char kFoldersUnit[] = " 個";

// A filled field left a folder name empty.
inline constexpr char kEmptyName[] = "フォルダ名が空になります。";

}  // namespace shared_message
