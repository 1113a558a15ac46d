#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word_prompt.h"

// Optional parts of a plan: an entry whose last name ends in "?" is made only
// when it is ticked at creation; the "?" is no part of the folder's name. A
// "?" a name was found with is marked literal (name_fields) and is no mark.
// Every entry with sub-folders can be left out too, with everything below it.
namespace optional_parts {

inline constexpr char kMark = '?';

// The name ends in the one mark, with a name before it, and an even run of backslashes before the mark.
bool IsMarked(std::string_view name);
// The entry's last name is marked.
bool IsOptional(std::string_view entry);
// Some name of the entry is marked.
bool HoldsMark(std::string_view entry);
// The entry, a planned text still, without the mark of any name (the backslashes before a mark halved).
std::string AsMade(std::string_view entry);

using EntryAt = std::function<const std::string&(std::size_t)>;

// The plan as the form's tree: each entry below the nearest entry before it
// that it lies in (in a plan in order, its parent), a check box at every
// entry with sub-folders or marked, all ticked but the marked ones.
platform::WordPrompt::Parts TreeOf(std::size_t count, const EntryAt& entryAt);

// Whether some entry is marked: only then does a plan without fields open the form.
bool AnyOptional(std::size_t count, const EntryAt& entryAt);

// Per entry, whether it is made with these ticks: it and every entry it lies
// in ticked where they have a check box.
std::vector<bool> MadeEntries(const platform::WordPrompt::Parts& parts, const std::vector<bool>& ticked);

// The entries as they are made: those `made` says false for left out (all
// kept when it is empty), the others without their marks.
void KeepMade(std::vector<std::string>& entries, const std::vector<bool>& made);

}  // namespace optional_parts
