#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts kept end to end in one buffer: each costs its bytes and one 32-bit
// offset, not a string of its own, so a step of a million entries stays
// small. The offsets keep the low 32 bits of where each text ends; the few
// places where the buffer passes another 4 GiB are noted apart, so a step of
// more text than that packs as any other.
class PackedTexts {
 public:
  // Room for `count` texts of `bytes` bytes in all, so that packing a known
  // range takes no more than it needs.
  void Reserve(std::size_t count, std::size_t bytes) {
    bytes_.reserve(bytes);
    ends_.reserve(count);
  }
  void Append(std::string_view text) {
    bytes_ += text;
    PushEnd(bytes_.size());
  }
  std::size_t Count() const { return ends_.size(); }
  std::string_view At(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : End(index - 1);
    return std::string_view(bytes_).substr(begin, End(index) - begin);
  }
  // The texts from `first` up to `last` as packed texts of their own.
  PackedTexts Slice(std::size_t first, std::size_t last) const {
    PackedTexts slice;
    if (first >= last) return slice;
    const std::size_t begin = first == 0 ? 0 : End(first - 1);
    slice.bytes_.assign(bytes_, begin, End(last - 1) - begin);
    slice.ends_.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) slice.PushEnd(End(i) - begin);
    return slice;
  }
  std::vector<std::string> Unpack() const {
    std::vector<std::string> texts;
    texts.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i) texts.emplace_back(At(i));
    return texts;
  }
  std::size_t MemoryBytes() const {
    return bytes_.capacity() + ends_.capacity() * sizeof(std::uint32_t) + wraps_.capacity() * sizeof(std::size_t);
  }

 private:
  static constexpr unsigned kOffsetBits = 32;

  void PushEnd(std::size_t end) {
    while (wraps_.size() < end >> kOffsetBits) wraps_.push_back(ends_.size());
    ends_.push_back(static_cast<std::uint32_t>(end));
  }
  std::size_t End(std::size_t index) const {
    const auto wrapped =
        static_cast<std::size_t>(std::upper_bound(wraps_.begin(), wraps_.end(), index) - wraps_.begin());
    return wrapped << kOffsetBits | ends_[index];
  }

  std::string bytes_;
  std::vector<std::uint32_t> ends_;
  // The first text that ends past 4 GiB, past 8 GiB, ...
  std::vector<std::size_t> wraps_;
};
