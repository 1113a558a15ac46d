#pragma once

#include <optional>
#include <string>

namespace path {

// Small path and attribute routines shared by the programs.

// The long form of a path: an existing path made absolute against the current
// folder and written as the system reads it: doubled separators and "." names
// dropped, ".." taken from the real folder before it, so a link right before
// a ".." is followed (other links are kept as named); ".." at the root stays
// at the root. A missing path, or one that cannot be resolved, comes back
// unchanged. The empty text when the result would be longer than the
// platform's path limit.
std::string ExpandLongPath(const std::string& path);

// An attribute value written as binary digits, most significant first; 0 gives
// "1" like 1. Nothing for a value outside 0 to 32767.
std::optional<std::string> AttributeDigits(int value);

// The fifth digit from the right is the directory bit.
bool IsFolderDigits(const std::string& digits);

// An attribute value that names a folder: at least the directory bit, and
// that bit set in its digits.
bool IsFolderAttributes(int attributes);

// Either of the last two digits (read-only, hidden) is set.
bool IsReadOnlyOrHiddenDigits(const std::string& digits);

// Cuts a path at its last separator: parent gets what stands before it, last
// gets the separator and the rest. Trailing separators are dropped first (the
// root keeps its one). A text without a separator leaves both outputs alone.
void SplitLastComponent(const std::string& text, std::string& parent, std::string& last);

// Is `entry` the entry `top` or one below it? By the text, exactly: "/a b" is
// not below "/a".
bool IsSameOrBelow(const std::string& entry, const std::string& top);

}  // namespace path
