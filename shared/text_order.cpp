#include "text_order.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>


namespace text_order {
namespace {

// Sort keys above every code point, for bytes that are not valid UTF-8.
constexpr UChar32 kInvalidByteBase = 0x110000;

// Reads the character at `at`, upper-cased; an invalid byte stands for itself.
// Returns the key and moves `at` past what it read.
UChar32 NextUpperKey(std::string_view text, int32_t& at) {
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

}  // namespace

std::string ToUpperCase(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  int32_t at = 0;
  while (static_cast<size_t>(at) < text.size()) {
    const int32_t start = at;
    const UChar32 key = NextUpperKey(text, at);
    if (key >= kInvalidByteBase) {
      upper += text[static_cast<size_t>(start)];
      continue;
    }
    char encoded[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(encoded, length, key);
    upper.append(encoded, static_cast<size_t>(length));
  }
  return upper;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return ToUpperCase(a) == ToUpperCase(b);
}

int ComparePlanOrder(std::string_view a, std::string_view b) {
  // Most plans are ASCII: decided on the bytes while both sides are. The
  // first byte that is not ASCII on either side starts a character of both.
  const size_t common = std::min(a.size(), b.size());
  size_t ascii = 0;
  for (; ascii < common; ++ascii) {
    const auto x = static_cast<unsigned char>(a[ascii]);
    const auto y = static_cast<unsigned char>(b[ascii]);
    if (((x | y) & 0x80) != 0) break;
    if (x == y) continue;
    const int keyX = AsciiPlanKey(x);
    const int keyY = AsciiPlanKey(y);
    if (keyX != keyY) return keyX < keyY ? -1 : 1;
  }
  auto i = static_cast<int32_t>(ascii);
  auto j = static_cast<int32_t>(ascii);
  const auto sizeA = static_cast<int32_t>(a.size());
  const auto sizeB = static_cast<int32_t>(b.size());
  while (i < sizeA && j < sizeB) {
    UChar32 keyA = NextUpperKey(a, i);
    UChar32 keyB = NextUpperKey(b, j);
    // The separator ranks below every other character.
    if (keyA == platform::kSeparator) keyA = -1;
    if (keyB == platform::kSeparator) keyB = -1;
    if (keyA != keyB) return keyA < keyB ? -1 : 1;
  }
  if (i < sizeA) return 1;
  if (j < sizeB) return -1;
  return a.compare(b);
}

}  // namespace text_order
