#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A plan entry as a message box names it. A box cannot show a name of a
// million levels, and building one would cost as much memory again: beyond
// kWholeAtMost bytes only its start and its end are shown, around kElided,
// each cut between characters.
namespace shortened_entry {

inline constexpr std::size_t kWholeAtMost = 8192;
inline constexpr std::size_t kEndBytes = 1024;

std::string ShortenedEntry(std::string_view entry);

}  // namespace shortened_entry
