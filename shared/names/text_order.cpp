#include "shared/names/text_order.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace text_order {
namespace {

// Sort keys above every code point, for bytes that are not valid UTF-8.
constexpr UChar32 kInvalidByteBase = 0x110000;
// The rank of a component's end: below every character.
constexpr UChar32 kComponentEnd = -1;

// The upper case of every character of the Basic Multilingual Plane, looked
// up rather than asked of ICU, and for every character 0 when no other has
// its upper case, else 1 + its rank among those that have it, by code point,
// which is the order of their bytes. Made once, on first use.
class CaseTable {
 public:
  static const CaseTable& Get() {
    static const CaseTable table;
    return table;
  }
  UChar32 Upper(UChar32 c) const { return c < kPlane ? static_cast<UChar32>(plane_[c] & kUpperBits) : u_toupper(c); }
  // Both at once, for a valid character.
  void UpperAndRank(UChar32 c, UChar32& upper, std::uint8_t& rank) const {
    if (c < kPlane) {
      const std::uint32_t entry = plane_[c];
      upper = static_cast<UChar32>(entry & kUpperBits);
      rank = static_cast<std::uint8_t>(entry >> kRankShift);
      return;
    }
    upper = u_toupper(c);
    rank = Rank(c);
  }
  std::uint8_t Rank(UChar32 c) const {
    if (c < kPlane) return static_cast<std::uint8_t>(plane_[c] >> kRankShift);
    const auto found = std::lower_bound(beyond_.begin(), beyond_.end(), std::pair<UChar32, std::uint8_t>(c, 0));
    return found != beyond_.end() && found->first == c ? found->second : 0;
  }

 private:
  static constexpr UChar32 kPlane = 0x10000;
  static constexpr UChar32 kCodePoints = 0x110000;
  static constexpr std::uint32_t kUpperBits = 0x1FFFFF;
  static constexpr int kRankShift = 24;

  CaseTable() : plane_(kPlane) {
    std::vector<std::pair<UChar32, UChar32>> byUpper;  // upper case, character
    for (UChar32 c = 0; c < kCodePoints; ++c) {
      const UChar32 upper = u_toupper(c);
      if (c < kPlane) plane_[c] = static_cast<std::uint32_t>(upper);
      if (upper != c) byUpper.emplace_back(upper, c);
    }
    // An upper case that stays itself is one of the characters that have it.
    const std::size_t mapped = byUpper.size();
    for (std::size_t i = 0; i < mapped; ++i) {
      if (const UChar32 upper = byUpper[i].first; u_toupper(upper) == upper) byUpper.emplace_back(upper, upper);
    }
    std::sort(byUpper.begin(), byUpper.end());
    byUpper.erase(std::unique(byUpper.begin(), byUpper.end()), byUpper.end());
    for (std::size_t first = 0; first < byUpper.size();) {
      std::size_t last = first + 1;
      while (last < byUpper.size() && byUpper[last].first == byUpper[first].first) ++last;
      for (std::size_t i = first; last - first > 1 && i < last; ++i) {
        const UChar32 c = byUpper[i].second;
        const auto rank = static_cast<std::uint8_t>(1 + i - first);
        if (c < kPlane) {
          plane_[c] |= static_cast<std::uint32_t>(rank) << kRankShift;
        } else {
          beyond_.emplace_back(c, rank);
        }
      }
      first = last;
    }
    std::sort(beyond_.begin(), beyond_.end());
  }

  std::vector<std::uint32_t> plane_;
  std::vector<std::pair<UChar32, std::uint8_t>> beyond_;
};

// Reads the character at `at`, upper-cased; an invalid byte stands for itself.
// Returns the key and moves `at` past what it read; `character` is what it
// read, -1 for an invalid byte.
UChar32 NextUpperKey(std::string_view text, int32_t& at, UChar32& character) {
  const auto byte = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
  if (byte < 0x80) {
    ++at;
    character = byte;
    return (byte >= 'a' && byte <= 'z') ? byte - ('a' - 'A') : byte;
  }
  const int32_t start = at;
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), at, static_cast<int32_t>(text.size()), c);
  character = c;
  if (c < 0) {
    at = start + 1;
    return kInvalidByteBase + byte;
  }
  return CaseTable::Get().Upper(c);
}

UChar32 NextUpperKey(std::string_view text, int32_t& at) {
  UChar32 character = 0;
  return NextUpperKey(text, at, character);
}

// Key bytes: the end of the key, the end of a name, then the characters'
// codes; every byte of a code is above both marks.
constexpr unsigned char kKeyEnd = 0;
constexpr unsigned char kNameEndMark = 1;
constexpr unsigned char kShortCodeBase = 2;
constexpr UChar32 kShortCodes = 0x80;
// Codes of three bytes for the rest of the first 0x3000 code points, of two
// for the CJK symbols, kana and ideographs up to U+9FFF, which is most of a
// Japanese name, and of four above: each class's first bytes above the
// last's, so the bytes keep the order of the keys.
constexpr unsigned char kLowCodeLead = kShortCodeBase + kShortCodes;
constexpr UChar32 kCjkFirst = 0x3000;
constexpr UChar32 kCjkEnd = 0xA000;
constexpr unsigned char kCjkLead = kLowCodeLead + 1;
constexpr int kCjkSecondBytes = 255;  // 1 to 255: no zero
constexpr unsigned char kHighCodeLead = kCjkLead + (kCjkEnd - kCjkFirst - 1) / kCjkSecondBytes + 1;
constexpr unsigned char kLowBitsMark = 0x80;
constexpr int kLowBits = 7;
static_assert(kHighCodeLead == 0xF4);
constexpr std::size_t kMostKeyBytesPerByte = 4;

// Hands the key's bytes to `put` in turn, as long as it returns true; true
// when the key ended first.
template <typename Put>
bool ForEachKeyByte(std::string_view text, const Put& put) {
  const CaseTable& table = CaseTable::Get();
  const auto size = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (true) {
    const int32_t nameStart = i;
    bool ranked = false;
    while (i < size && text[static_cast<std::size_t>(i)] != platform::kSeparator) {
      // NextUpperKey's reading, the rank looked up with the upper case.
      const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
      UChar32 key = 0;
      std::uint8_t rank = 0;
      if (byte < 0x80) {
        ++i;
        key = (byte >= 'a' && byte <= 'z') ? byte - ('a' - 'A') : byte;
        rank = table.Rank(byte);
      } else {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, size, c);
        if (c < 0) {
          i = start + 1;
          key = kInvalidByteBase + byte;
        } else {
          table.UpperAndRank(c, key, rank);
        }
      }
      if (key < kShortCodes) {
        if (!put(static_cast<unsigned char>(kShortCodeBase + key))) return false;
      } else if (key >= kCjkFirst && key < kCjkEnd) {
        const int cjk = key - kCjkFirst;
        if (!put(static_cast<unsigned char>(kCjkLead + cjk / kCjkSecondBytes)) ||
            !put(static_cast<unsigned char>(1 + cjk % kCjkSecondBytes))) {
          return false;
        }
      } else {
        // The lead of its class, then seven bits a byte, each with its top bit set.
        const bool high = key >= kCjkEnd;
        if (!put(high ? kHighCodeLead : kLowCodeLead) ||
            (high && !put(static_cast<unsigned char>(kLowBitsMark | (key >> (2 * kLowBits))))) ||
            !put(static_cast<unsigned char>(kLowBitsMark | ((key >> kLowBits) & 0x7F))) ||
            !put(static_cast<unsigned char>(kLowBitsMark | (key & 0x7F)))) {
          return false;
        }
      }
      ranked = ranked || rank != 0;
    }
    if (!put(kNameEndMark)) return false;
    // Names equal but for case meet here, and their characters' ranks
    // order them as their bytes do, before any later name counts.
    for (int32_t j = nameStart; ranked && j < i;) {
      UChar32 character = 0;
      NextUpperKey(text, j, character);
      if (character < 0) continue;
      if (const std::uint8_t rank = table.Rank(character); rank != 0 && !put(rank)) return false;
    }
    if (i == size) return true;
    ++i;
  }
}

}  // namespace

void WritePlanKey(std::string_view text, std::size_t offset, unsigned char* out, std::size_t count) {
  if (count == 0) return;
  const std::size_t last = offset + count;
  std::size_t at = 0;
  // False once the wanted bytes are written.
  const auto put = [&](unsigned char byte) {
    if (at >= offset) out[at - offset] = byte;
    return ++at < last;
  };
  if (ForEachKeyByte(text, put)) std::fill(out + (at > offset ? at - offset : 0), out + count, kKeyEnd);
}

void AppendPlanKey(std::string_view text, std::string& key) {
  // A byte of the text gives four bytes of key at most (an invalid byte),
  // and the last name's end one more.
  const std::size_t start = key.size();
  key.resize(start + kMostKeyBytesPerByte * text.size() + 1);
  char* out = key.data() + start;
  ForEachKeyByte(text, [&out](unsigned char byte) {
    *out++ = static_cast<char>(byte);
    return true;
  });
  key.resize(static_cast<std::size_t>(out - key.data()));
}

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

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return ToUpperCase(a) == ToUpperCase(b); }

int ComparePlanOrder(std::string_view a, std::string_view b) {
  // Component by component: a name that equals the other's but for case is
  // ordered by its bytes before any later component counts, so the twin
  // folders /A and /a each keep their own subtree directly below them.
  // Characters the same byte for byte decide nothing, nor make a case tie,
  // so the comparison starts at the character of the first byte that
  // differs: neighbours in a plan share long prefixes, and upper-casing them
  // again is most of the work. Every byte that does not continue a UTF-8
  // sequence starts a character, however invalid the bytes around it.
  const auto continues = [](std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  std::size_t same = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())), b.begin()).first -
      a.begin());
  if (continues(a, same) || continues(b, same)) {
    while (same > 0 && continues(a, same - 1)) --same;
    if (same > 0) --same;
  }
  a.remove_prefix(same);
  b.remove_prefix(same);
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
    const int keyX = AsciiPlanKey(x);
    const int keyY = AsciiPlanKey(y);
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
      const int keyX = AsciiPlanKey(x);
      const int keyY = AsciiPlanKey(y);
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
    const UChar32 keyA = i < sizeA ? NextUpperKey(a, i) : kComponentEnd;
    const UChar32 keyB = j < sizeB ? NextUpperKey(b, j) : kComponentEnd;
    const UChar32 rankA = keyA == platform::kSeparator ? kComponentEnd : keyA;
    const UChar32 rankB = keyB == platform::kSeparator ? kComponentEnd : keyB;
    if (rankA != rankB) return rankA < rankB ? -1 : 1;
    if (rankA == kComponentEnd) {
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

}  // namespace text_order
