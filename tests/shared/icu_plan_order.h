#pragma once

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/path_syntax.h"

// The plan order compared the plain way, every character decoded and
// upper-cased by ICU on every comparison, from the separator before the
// first byte that differs: what the faster keys and comparisons must agree
// with, entry for entry.
namespace icu_plan_order {

inline UChar32 NextUpperKey(std::string_view text, int32_t& at) {
  constexpr UChar32 kInvalidByteBase = 0x110000;
  const auto byte = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
  if (byte < 0x80) {
    ++at;
    return (byte >= 'a' && byte <= 'z') ? byte - ('a' - 'A') : byte;
  }
  const int32_t start = at;
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), at, static_cast<int32_t>(text.size()), c);
  if (c < 0) {
    at = start + 1;
    return kInvalidByteBase + byte;
  }
  return u_toupper(c);
}

inline int AsciiKey(unsigned char byte) {
  if (byte == static_cast<unsigned char>(platform::kSeparator)) return -1;
  return (byte >= 'a' && byte <= 'z') ? byte - ('a' - 'A') : byte;
}

inline int Compare(std::string_view a, std::string_view b) {
  constexpr UChar32 kEnd = -1;
  // Component by component: a name that equals the other's but for case is
  // ordered by its bytes before any later component counts, so the twin
  // folders /A and /a each keep their own subtree directly below them.
  // Names the same byte for byte decide nothing, so the comparison starts at
  // the separator before the first byte that differs: neighbours in a plan
  // share long prefixes, and upper-casing them again is most of the work.
  const std::size_t same = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())), b.begin()).first -
      a.begin());
  if (const std::size_t cut = a.substr(0, same).rfind(platform::kSeparator); cut != std::string_view::npos) {
    a.remove_prefix(cut);
    b.remove_prefix(cut);
  }
  int caseTie = 0;
  // Most plans are ASCII: decided on the bytes while both sides are. The
  // first byte that is not ASCII on either side starts a character of both.
  const size_t common = std::min(a.size(), b.size());
  size_t ascii = 0;
  for (; ascii < common; ++ascii) {
    const auto x = static_cast<unsigned char>(a[ascii]);
    const auto y = static_cast<unsigned char>(b[ascii]);
    if (((x | y) & 0x80) != 0) break;
    if (x == y) continue;
    const int keyX = AsciiKey(x);
    const int keyY = AsciiKey(y);
    if (keyX != keyY) return keyX < keyY ? -1 : 1;
    caseTie = x < y ? -1 : 1;
    ++ascii;
    break;
  }
  // Once the case differs, the end of the name decides unless a character before it does.
  if (caseTie != 0) {
    for (; ascii < common; ++ascii) {
      const auto x = static_cast<unsigned char>(a[ascii]);
      const auto y = static_cast<unsigned char>(b[ascii]);
      if (((x | y) & 0x80) != 0) break;
      const int keyX = AsciiKey(x);
      const int keyY = AsciiKey(y);
      if (keyX != keyY) return keyX < keyY ? -1 : 1;
      if (x == static_cast<unsigned char>(platform::kSeparator)) return caseTie;
    }
  }
  auto i = static_cast<int32_t>(ascii);
  auto j = static_cast<int32_t>(ascii);
  const auto sizeA = static_cast<int32_t>(a.size());
  const auto sizeB = static_cast<int32_t>(b.size());
  while (true) {
    const int32_t startA = i;
    const int32_t startB = j;
    // The end of a component, by a separator or the end of the text, ranks
    // below every other character.
    const UChar32 keyA = i < sizeA ? NextUpperKey(a, i) : kEnd;
    const UChar32 keyB = j < sizeB ? NextUpperKey(b, j) : kEnd;
    const UChar32 rankA = keyA == platform::kSeparator ? kEnd : keyA;
    const UChar32 rankB = keyB == platform::kSeparator ? kEnd : keyB;
    if (rankA != rankB) return rankA < rankB ? -1 : 1;
    if (rankA == kEnd) {
      if (caseTie != 0) return caseTie;
      const bool endA = startA == sizeA;
      const bool endB = startB == sizeB;
      if (endA || endB) return endA == endB ? 0 : (endA ? -1 : 1);
      continue;
    }
    if (caseTie == 0) {
      caseTie = a.substr(static_cast<size_t>(startA), static_cast<size_t>(i - startA))
                    .compare(b.substr(static_cast<size_t>(startB), static_cast<size_t>(j - startB)));
      caseTie = (caseTie > 0) - (caseTie < 0);
    }
  }
}

inline bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }

}  // namespace icu_plan_order
