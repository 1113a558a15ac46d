#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts kept end to end in one buffer: each costs its bytes and one offset,
// not a string of its own, so a step of a million entries stays small.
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
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  }
  std::size_t Count() const { return ends_.size(); }
  std::string_view At(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }
  // The texts from `first` up to `last` as packed texts of their own.
  PackedTexts Slice(std::size_t first, std::size_t last) const {
    PackedTexts slice;
    if (first >= last) return slice;
    const std::uint32_t begin = first == 0 ? 0 : ends_[first - 1];
    slice.bytes_.assign(bytes_, begin, ends_[last - 1] - begin);
    slice.ends_.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) slice.ends_.push_back(ends_[i] - begin);
    return slice;
  }
  std::vector<std::string> Unpack() const {
    std::vector<std::string> texts;
    texts.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i) texts.emplace_back(At(i));
    return texts;
  }
  std::size_t MemoryBytes() const { return bytes_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }

 private:
  std::string bytes_;
  std::vector<std::uint32_t> ends_;
};
