#pragma once

// The texts that the shared folder arguments show; Copy and Create hold their own.
namespace sendto_message {

inline constexpr char kSelectFolders[] = "フォルダを選択して下さい。";
inline constexpr char kNameFailed[] = "フォルダ名の取得に失敗しました。";
inline constexpr char kReadOnlyOrHidden[] = "読み取り専用、または隠し属性になっています。";

}  // namespace sendto_message
