#include "shared/plan_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "shared/text_order.h"

namespace plan_order {
namespace {

constexpr unsigned char kNotAscii = 0x80;
constexpr std::size_t kChunk = 8;

bool IsAscii(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return (static_cast<unsigned char>(c) & kNotAscii) != 0; });
}

// The sort key of an ASCII text is a byte string that sorts as the plan
// order does. Each folder name gives its characters upper-cased, then a
// mark for its end, then its letters' case as bits (upper case 0), seven to
// a byte with the high bit set; a text's end pads with zeros. Names equal but
// for case thus meet at their case bits before anything after them counts.
constexpr unsigned char kTextEnd = 0;
constexpr unsigned char kNameEnd = 1;
constexpr unsigned char kCaseByte = 0x80;
constexpr int kCaseBitsPerByte = 7;

// Writes `count` bytes of a text's sort key from key position `offset` on.
// Every text's key is begun from the start, so that case is made apart.
template <bool kFromStart>
void WriteKey(std::string_view text, std::size_t offset, unsigned char* out, std::size_t count) {
  if constexpr (kFromStart) offset = 0;
  const std::size_t last = offset + count;
  std::size_t at = 0;
  // False once the wanted bytes are written.
  const auto put = [&](unsigned char byte) {
    if (at >= offset) out[at - offset] = byte;
    return ++at < last;
  };
  std::size_t i = 0;
  while (true) {
    const std::size_t nameStart = i;
    for (; i < text.size() && text[i] != platform::kSeparator; ++i) {
      if (!put(static_cast<unsigned char>(text_order::AsciiPlanKey(static_cast<unsigned char>(text[i])) + 2))) {
        return;
      }
    }
    if (!put(kNameEnd)) return;
    unsigned bits = 0;
    int letters = 0;
    for (std::size_t j = nameStart; j < i; ++j) {
      const char c = text[j];
      const bool lower = c >= 'a' && c <= 'z';
      if (!lower && !(c >= 'A' && c <= 'Z')) continue;
      bits = (bits << 1) | (lower ? 1U : 0U);
      if (++letters == kCaseBitsPerByte) {
        if (!put(static_cast<unsigned char>(kCaseByte | bits))) return;
        bits = 0;
        letters = 0;
      }
    }
    if (letters > 0 && !put(static_cast<unsigned char>(kCaseByte | (bits << (kCaseBitsPerByte - letters))))) {
      return;
    }
    if (i == text.size()) break;
    ++i;
  }
  std::fill(out + (at > offset ? at - offset : 0), out + count, kTextEnd);
}

// The first words of a text's key are read with the text itself: reading a
// text again later costs a cache miss, which dominates a big sort.
constexpr std::size_t kWords = 3;

struct Item {
  std::array<std::uint64_t, kWords> keys;
  std::uint32_t index;
};

// The key words from key position `offset` on.
void SetKeys(Item& item, std::string_view text, std::size_t offset) {
  std::array<unsigned char, kWords * kChunk> bytes;
  if (offset == 0) {
    WriteKey<true>(text, 0, bytes.data(), bytes.size());
  } else {
    WriteKey<false>(text, offset, bytes.data(), bytes.size());
  }
  for (std::size_t w = 0; w < kWords; ++w) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < kChunk; ++i) word = (word << 8) | bytes[w * kChunk + i];
    item.keys[w] = word;
  }
}

// Sorts ASCII texts chunk by chunk, their keys from `offset` on already set:
// a run that agrees on a chunk is sorted again by the next one, so each
// comparison is one of two numbers.
void SortByChunks(std::vector<Item>& items, std::size_t first, std::size_t last, std::size_t offset, std::size_t word,
                  const std::vector<std::string>& texts) {
  const auto at = [&items](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  std::sort(at(first), at(last), [word](const Item& a, const Item& b) {
    return a.keys[word] != b.keys[word] ? a.keys[word] < b.keys[word] : a.index < b.index;
  });
  for (std::size_t run = first; run < last;) {
    std::size_t runEnd = run + 1;
    while (runEnd < last && items[runEnd].keys[word] == items[run].keys[word]) ++runEnd;
    // Keys that ended within this chunk belong to equal texts, in their
    // order already.
    if (runEnd - run > 1 && (items[run].keys[word] & 0xFF) != kTextEnd) {
      if (word + 1 < kWords) {
        SortByChunks(items, run, runEnd, offset, word + 1, texts);
      } else {
        const std::size_t next = offset + kWords * kChunk;
        for (std::size_t i = run; i < runEnd; ++i) SetKeys(items[i], texts[items[i].index], next);
        SortByChunks(items, run, runEnd, next, 0, texts);
      }
    }
    run = runEnd;
  }
}

// The order of the first `count` texts, stable.
std::vector<std::uint32_t> SortedOrder(const std::vector<std::string>& texts, std::size_t count) {
  std::vector<Item> ascii;
  std::vector<std::uint32_t> others;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (IsAscii(texts[i])) {
      Item item{{}, i};
      SetKeys(item, texts[i], 0);
      ascii.push_back(item);
    } else {
      others.push_back(i);
    }
  }
  SortByChunks(ascii, 0, ascii.size(), 0, 0, texts);
  std::stable_sort(others.begin(), others.end(), [&texts](std::uint32_t a, std::uint32_t b) {
    return text_order::ComparePlanOrder(texts[a], texts[b]) < 0;
  });
  // An ASCII text never equals one that is not, so the merge needs no tie rule.
  std::vector<std::uint32_t> order;
  order.reserve(count);
  std::size_t o = 0;
  for (const Item& item : ascii) {
    while (o < others.size() && text_order::PlanOrderLess()(texts[others[o]], texts[item.index]))
      order.push_back(others[o++]);
    order.push_back(item.index);
  }
  order.insert(order.end(), others.begin() + static_cast<std::ptrdiff_t>(o), others.end());
  return order;
}

}  // namespace

void StableSort(std::vector<std::string>& texts) {
  if (std::is_sorted(texts.begin(), texts.end(), text_order::PlanOrderLess())) return;
  // Only the part before the longest sorted tail is sorted, then merged with
  // it: an insert brings a few new names and the plan's sorted tail.
  std::size_t head = texts.size() - 1;
  while (head > 0 && !text_order::PlanOrderLess()(texts[head], texts[head - 1])) --head;
  const std::vector<std::uint32_t> order = SortedOrder(texts, head);
  std::vector<std::string> sorted;
  sorted.reserve(texts.size());
  // Among equal texts the head's come first: they came first.
  std::size_t tail = head;
  for (const std::uint32_t index : order) {
    while (tail < texts.size() && text_order::PlanOrderLess()(texts[tail], texts[index])) {
      sorted.push_back(std::move(texts[tail++]));
    }
    sorted.push_back(std::move(texts[index]));
  }
  std::move(texts.begin() + static_cast<std::ptrdiff_t>(tail), texts.end(), std::back_inserter(sorted));
  texts.swap(sorted);
}

}  // namespace plan_order
