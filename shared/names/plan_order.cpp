#include "shared/names/plan_order.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>

#include "shared/names/text_order.h"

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

// How far ahead the keys of further chunks are asked for.
constexpr std::size_t kAhead = 8;

// ASCII texts take the short key above, made again from the text for each
// further chunk.
class AsciiKeys {
 public:
  explicit AsciiKeys(const std::vector<std::string>& texts) : texts_(texts) {}
  void Prefetch(const Item& item, std::size_t) const { __builtin_prefetch(texts_[item.index].data()); }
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
// characters are decoded and upper-cased once, into keys kept end to end, a
// buffer to each slice of the texts so that slices are keyed side by side:
// about two bytes of key for each kana or ideograph (three bytes of text) and
// one for each name, and 16 bytes for where it lies.
class WideKeys {
 public:
  explicit WideKeys(std::size_t slices) : bytes_(slices), made_(slices) {}
  WideKeys(const WideKeys&) = delete;
  WideKeys& operator=(const WideKeys&) = delete;

  // Different slices may be added to side by side.
  void Add(std::size_t slice, std::uint32_t index, std::string_view text) {
    std::string& bytes = bytes_[slice];
    const std::size_t begin = bytes.size();
    text_order::AppendPlanKey(text, bytes);
    made_[slice].push_back({begin, index, static_cast<std::uint32_t>(bytes.size() - begin)});
  }
  // Once every key is made: where each lies, in the texts' order.
  void Seal() {
    std::size_t count = 0;
    for (const std::vector<Made>& made : made_) count += made.size();
    places_.reserve(count);
    for (std::size_t slice = 0; slice < made_.size(); ++slice) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_[slice].data());
      for (const Made& made : made_[slice]) places_.push_back({bytes + made.begin, made.index, made.length});
      made_[slice] = {};
    }
  }
  std::size_t Count() const { return places_.size(); }
  // The texts' order in the list, as Add was told it, and their first words.
  Item First(std::size_t added) const {
    Item item{{}, static_cast<std::uint32_t>(added)};
    Set(item, 0);
    return item;
  }
  std::uint32_t IndexOf(const Item& item) const { return places_[item.index].index; }
  void Prefetch(const Item& item, std::size_t offset) const { __builtin_prefetch(places_[item.index].key + offset); }
  void Set(Item& item, std::size_t offset) const {
    std::array<unsigned char, kWords * kChunk> bytes{};
    const Place& place = places_[item.index];
    if (offset < place.length) {
      const std::size_t count = std::min<std::size_t>(bytes.size(), place.length - offset);
      std::copy_n(place.key + offset, count, bytes.begin());
    }
    SetWords(item, bytes.data());
  }

 private:
  struct Made {
    std::uint64_t begin;
    std::uint32_t index;
    std::uint32_t length;
  };
  struct Place {
    const unsigned char* key;
    std::uint32_t index;
    std::uint32_t length;
  };
  // Not resized once sealed, so the places' keys stay where they are.
  std::vector<std::string> bytes_;
  std::vector<std::vector<Made>> made_;
  std::vector<Place> places_;
};

// Below this many texts a sort stays on the calling thread.
constexpr std::size_t kSideBySideAtLeast = std::size_t{1} << 16;
constexpr unsigned kThreadsAtMost = 8;

std::size_t ThreadsFor(std::size_t count) {
  if (count < kSideBySideAtLeast) return 1;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kThreadsAtMost);
}

// Calls body(i) for every i below `count` on up to `threads` threads, the
// calling one among them; threads the system refuses leave the work to the
// others. What a body throws is thrown here, once all have ended.
template <typename Body>
void SideBySide(std::size_t count, std::size_t threads, const Body& body) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::exception_ptr> failures(std::min(threads, count) + 1);
  const auto work = [&](std::size_t slot) {
    try {
      for (std::size_t i = next++; i < count && !failed; i = next++) body(i);
    } catch (...) {
      failures[slot] = std::current_exception();
      failed = true;
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < failures.size() - 1; ++t) {
    try {
      helpers.emplace_back(work, t);
    } catch (const std::system_error&) {
      break;
    }
  }
  work(0);
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Sorts texts chunk by chunk, their keys from `offset` on already set:
// a run that agrees on a chunk is sorted again by the next one, so each
// comparison is one of two numbers. Items equal in a chunk keep the order of
// their indexes, which is the texts' order. The runs of a big range are
// sorted side by side on up to `threads` threads: they share nothing.
template <typename KeySource>
void SortByChunks(std::vector<Item>& items, std::size_t first, std::size_t last, std::size_t offset, std::size_t word,
                  const KeySource& keys, std::size_t threads = 1) {
  const auto at = [&items](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  const auto before = [word](const Item& a, const Item& b) {
    return a.keys[word] != b.keys[word] ? a.keys[word] < b.keys[word] : a.index < b.index;
  };
  // Plans share long starts: a run often agrees on a whole chunk already.
  if (!std::is_sorted(at(first), at(last), before)) std::sort(at(first), at(last), before);
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t run = first; run < last;) {
    std::size_t runEnd = run + 1;
    while (runEnd < last && items[runEnd].keys[word] == items[run].keys[word]) ++runEnd;
    // Keys that ended within this chunk belong to equal texts, in their
    // order already.
    if (runEnd - run > 1 && (items[run].keys[word] & 0xFF) != kTextEnd) runs.emplace_back(run, runEnd);
    run = runEnd;
  }
  const auto sortRun = [&](std::size_t run, std::size_t runEnd, std::size_t runThreads) {
    if (word + 1 < kWords) {
      SortByChunks(items, run, runEnd, offset, word + 1, keys, runThreads);
      return;
    }
    const std::size_t next = offset + kWords * kChunk;
    // The keys lie in the order the texts came, far apart once sorted:
    // asked for ahead, their cache misses overlap.
    for (std::size_t i = run; i < runEnd; ++i) {
      if (i + kAhead < runEnd) keys.Prefetch(items[i + kAhead], next);
      keys.Set(items[i], next);
    }
    SortByChunks(items, run, runEnd, next, 0, keys, runThreads);
  };
  if (threads > 1 && runs.size() > 1) {
    SideBySide(runs.size(), threads, [&](std::size_t r) { sortRun(runs[r].first, runs[r].second, 1); });
    return;
  }
  for (const auto& [run, runEnd] : runs) sortRun(run, runEnd, threads);
}

// The order of the first `count` texts, stable.
std::vector<std::uint32_t> SortedOrder(const std::vector<std::string>& texts, std::size_t count) {
  const AsciiKeys asciiKeys(texts);
  const std::size_t threads = ThreadsFor(count);
  // The keys are made side by side, a slice of the texts each, and put
  // together in the texts' order.
  const std::size_t slices = threads == 1 ? 1 : threads * 4;
  std::vector<std::vector<Item>> asciiSlices(slices);
  WideKeys wideKeys(slices);
  SideBySide(slices, threads, [&](std::size_t slice) {
    const std::size_t from = count * slice / slices;
    const std::size_t to = count * (slice + 1) / slices;
    for (std::size_t i = from; i < to; ++i) {
      if (IsAscii(texts[i])) {
        Item item{{}, static_cast<std::uint32_t>(i)};
        asciiKeys.Set(item, 0);
        asciiSlices[slice].push_back(item);
      } else {
        wideKeys.Add(slice, static_cast<std::uint32_t>(i), texts[i]);
      }
    }
  });
  wideKeys.Seal();
  std::vector<Item> ascii;
  if (slices == 1) {
    ascii = std::move(asciiSlices.front());
  } else {
    std::size_t asciiCount = 0;
    for (const std::vector<Item>& slice : asciiSlices) asciiCount += slice.size();
    ascii.reserve(asciiCount);
    for (std::vector<Item>& slice : asciiSlices) {
      ascii.insert(ascii.end(), slice.begin(), slice.end());
      slice = {};
    }
  }
  std::vector<Item> others;
  others.reserve(wideKeys.Count());
  for (std::size_t i = 0; i < wideKeys.Count(); ++i) others.push_back(wideKeys.First(i));
  SortByChunks(ascii, 0, ascii.size(), 0, 0, asciiKeys, ThreadsFor(ascii.size()));
  SortByChunks(others, 0, others.size(), 0, 0, wideKeys, ThreadsFor(others.size()));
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
