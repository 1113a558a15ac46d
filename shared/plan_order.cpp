#include "shared/plan_order.h"

#include <algorithm>
#include <array>
#include <bit>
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

void SetWords(Item& item, const unsigned char* bytes) {
  for (std::size_t w = 0; w < kWords; ++w) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < kChunk; ++i) word = (word << 8) | bytes[w * kChunk + i];
    item.keys[w] = word;
  }
}

// ASCII texts take the short key above, made again from the text for each
// further chunk.
class AsciiKeys {
 public:
  explicit AsciiKeys(const std::vector<std::string>& texts) : texts_(texts) {}
  // The key words from key position `offset` on.
  void Set(Item& item, std::size_t offset) const {
    std::array<unsigned char, kWords * kChunk> bytes;
    if (offset == 0) {
      WriteKey<true>(texts_[item.index], 0, bytes.data(), bytes.size());
    } else {
      WriteKey<false>(texts_[item.index], offset, bytes.data(), bytes.size());
    }
    SetWords(item, bytes.data());
  }

 private:
  const std::vector<std::string>& texts_;
};

// The other texts take text_order's key, which orders every text. Its
// characters are decoded and upper-cased once, into keys kept end to end:
// about a byte of key for each byte of a Japanese text and one for each
// name, and 16 bytes for where it lies.
class WideKeys {
 public:
  void Add(std::uint32_t index, std::string_view text) {
    const std::size_t begin = bytes_.size();
    text_order::AppendPlanKey(text, bytes_);
    places_.push_back({begin, index, static_cast<std::uint32_t>(bytes_.size() - begin)});
  }
  std::size_t Count() const { return places_.size(); }
  // The texts' order in the list, as Add was told it, and their first words.
  Item First(std::size_t added) const {
    Item item{{}, static_cast<std::uint32_t>(added)};
    Set(item, 0);
    return item;
  }
  std::uint32_t IndexOf(const Item& item) const { return places_[item.index].index; }
  void Set(Item& item, std::size_t offset) const {
    std::array<unsigned char, kWords * kChunk> bytes{};
    const Place& place = places_[item.index];
    if (offset < place.length) {
      const std::size_t count = std::min<std::size_t>(bytes.size(), place.length - offset);
      std::copy_n(reinterpret_cast<const unsigned char*>(bytes_.data()) + place.begin + offset, count, bytes.begin());
    }
    SetWords(item, bytes.data());
  }

 private:
  struct Place {
    std::uint64_t begin;
    std::uint32_t index;
    std::uint32_t length;
  };
  std::string bytes_;
  std::vector<Place> places_;
};

// Sorts texts chunk by chunk, their keys from `offset` on already set:
// a run that agrees on a chunk is sorted again by the next one, so each
// comparison is one of two numbers. Items equal in a chunk keep the order of
// their indexes, which is the texts' order.
template <typename KeySource>
void SortByChunks(std::vector<Item>& items, std::size_t first, std::size_t last, std::size_t offset, std::size_t word,
                  const KeySource& keys) {
  const auto at = [&items](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  const auto before = [word](const Item& a, const Item& b) {
    return a.keys[word] != b.keys[word] ? a.keys[word] < b.keys[word] : a.index < b.index;
  };
  // Plans share long starts: a run often agrees on a whole chunk already.
  if (!std::is_sorted(at(first), at(last), before)) std::sort(at(first), at(last), before);
  for (std::size_t run = first; run < last;) {
    std::size_t runEnd = run + 1;
    while (runEnd < last && items[runEnd].keys[word] == items[run].keys[word]) ++runEnd;
    // Keys that ended within this chunk belong to equal texts, in their
    // order already.
    if (runEnd - run > 1 && (items[run].keys[word] & 0xFF) != kTextEnd) {
      if (word + 1 < kWords) {
        SortByChunks(items, run, runEnd, offset, word + 1, keys);
      } else {
        const std::size_t next = offset + kWords * kChunk;
        for (std::size_t i = run; i < runEnd; ++i) keys.Set(items[i], next);
        SortByChunks(items, run, runEnd, next, 0, keys);
      }
    }
    run = runEnd;
  }
}

// The order of the first `count` texts, stable.
std::vector<std::uint32_t> SortedOrder(const std::vector<std::string>& texts, std::size_t count) {
  const AsciiKeys asciiKeys(texts);
  WideKeys wideKeys;
  std::vector<Item> ascii;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (IsAscii(texts[i])) {
      Item item{{}, i};
      asciiKeys.Set(item, 0);
      ascii.push_back(item);
    } else {
      wideKeys.Add(i, texts[i]);
    }
  }
  std::vector<Item> others;
  others.reserve(wideKeys.Count());
  for (std::size_t i = 0; i < wideKeys.Count(); ++i) others.push_back(wideKeys.First(i));
  SortByChunks(ascii, 0, ascii.size(), 0, 0, asciiKeys);
  SortByChunks(others, 0, others.size(), 0, 0, wideKeys);
  // An ASCII text never equals one that is not, so the merge needs no tie rule.
  std::vector<std::uint32_t> order;
  order.reserve(count);
  std::size_t o = 0;
  for (const Item& item : ascii) {
    while (o < others.size() && text_order::PlanOrderLess()(texts[wideKeys.IndexOf(others[o])], texts[item.index]))
      order.push_back(wideKeys.IndexOf(others[o++]));
    order.push_back(item.index);
  }
  for (; o < others.size(); ++o) order.push_back(wideKeys.IndexOf(others[o]));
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
  const auto moveHead = [&](auto from, auto to) {
    for (auto at = from; at != to; ++at) sorted.push_back(std::move(texts[*at]));
  };
  const std::size_t tailSize = texts.size() - head;
  if (tailSize * static_cast<std::size_t>(std::bit_width(head)) < head) {
    // A short tail finds its places by halving: a merge would compare it
    // with most of the head.
    auto from = order.begin();
    for (std::size_t tail = head; tail < texts.size(); ++tail) {
      const auto place =
          std::upper_bound(from, order.end(), texts[tail], [&texts](const std::string& text, std::uint32_t index) {
            return text_order::PlanOrderLess()(text, texts[index]);
          });
      moveHead(from, place);
      sorted.push_back(std::move(texts[tail]));
      from = place;
    }
    moveHead(from, order.end());
    texts.swap(sorted);
    return;
  }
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
