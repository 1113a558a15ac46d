#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The clipboard text of folder paths: every entry ends with "/". Since paths
// are made of "/", an entry writes "\" for each "/" and escapes as %XX every
// byte that could be mistaken or lost: "%", "\", control characters and
// bytes that are not valid UTF-8 (the clipboard carries UTF-8 text).
namespace folder_list_text {

inline constexpr char kEntryEnd = '/';

// Entries of one text: the count is kept within a 16-bit number, as the tools always had it.
inline constexpr std::size_t kMaxEntries = 32767;

// The entry for one folder path, its "/" included.
std::string Entry(std::string_view path);

// Appends `text` as Entry writes it (without the entry end), escaping also
// every byte of `alsoEscaped`: for writers whose readers refuse more.
void AppendEscaped(std::string& out, std::string_view text, std::string_view alsoEscaped = {});

// Is the whole text valid UTF-8?
bool IsUtf8(std::string_view text);

// The path of one entry, its "/" already cut off. "%" without two hex
// digits stays as it is.
std::string DecodePath(std::string_view written);

// The size of DecodePath's result, without making it.
std::size_t DecodedSize(std::string_view written);

}  // namespace folder_list_text
