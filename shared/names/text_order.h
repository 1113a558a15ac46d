#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/path_syntax.h"

// Case-insensitive comparisons of byte texts. Valid UTF-8 is upper-cased
// by Unicode (full-width letters too); bytes that are not valid UTF-8 take
// part as themselves and are never changed.
namespace text_order {

std::string ToUpperCase(std::string_view text);

// The plan-order key of an ASCII byte: the separator below every other
// character, letters upper-cased.
constexpr int AsciiPlanKey(unsigned char byte) {
  if (byte == static_cast<unsigned char>(platform::kSeparator)) return -1;
  return (byte >= 'a' && byte <= 'z') ? byte - ('a' - 'A') : byte;
}

// Both sides converted to upper case first, then compared exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The plan order, folder name by folder name: names compared character by
// character ignoring case, a name below every longer name that begins with
// it (so the separator ranks below every other character and a text below
// every longer text that begins with it); names equal but for case are
// ordered by their bytes. Negative, 0 or positive.
int ComparePlanOrder(std::string_view a, std::string_view b);

// The plan-order key of any text: bytes whose order is ComparePlanOrder's,
// one key to a text. Each folder name gives its characters' upper-case keys
// (one byte for ASCII, two for kana and CJK ideographs, three or four for
// others, an invalid byte after every character), a mark for its end, then a
// byte for each character whose upper
// case other characters share, ranking it among them by its bytes; the key
// ends in zeros, which no other byte of it is. Writes `count` bytes of the
// key from key position `offset` on.
void WritePlanKey(std::string_view text, std::size_t offset, unsigned char* out, std::size_t count);
// The whole key, without the zeros, appended to `key`.
void AppendPlanKey(std::string_view text, std::string& key);

struct PlanOrderLess {
  bool operator()(std::string_view a, std::string_view b) const { return ComparePlanOrder(a, b) < 0; }
};

}  // namespace text_order
