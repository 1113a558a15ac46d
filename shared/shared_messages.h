#pragma once

// The texts of the message boxes the shared folder routines show, in every
// program that compiles them in.
namespace shared_message {

inline constexpr char kForbiddenCharacters[] = "名前に次の文字は使えません。";
inline constexpr char kMalformedPath[] = "パス名が不正です。";
// A filled field left a folder name empty.
inline constexpr char kEmptyName[] = "フォルダ名が空になります。";

}  // namespace shared_message
