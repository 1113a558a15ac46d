/*
 * Flattens the clipboard text and its typed data into one byte string and takes it apart again.
 * The text comes first, then a type and its bytes for each further item; no count is stored, so
 * the end of the input ends the list.
 */
#include "platform/clipboard/held_contents.h"

#include <charconv>

namespace platform {
namespace {

// A part is its length in decimal digits, a line end, then its bytes.
void AppendPart(std::string& out, std::string_view part) {
  out += std::to_string(part.size());
  out += '\n';
  out += part;
}

std::optional<std::string> TakePart(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  std::size_t length = 0;
  const auto [stop, error] = std::from_chars(rest.data(), rest.data() + end, length);
  // In "5\nhello" the line end is at 1 and the size is 7, so a length up to 7 - 1 - 1 = 5 passes.
  // The stop test turns down "5x\n".
  if (error != std::errc() || stop != rest.data() + end || length > rest.size() - end - 1) return std::nullopt;
  std::string part(rest.substr(end + 1, length));
  rest.remove_prefix(end + 1 + length);
  return part;
}

}  // namespace

std::string PackHeldContents(const HeldContents& contents) {
  std::string packed;
  AppendPart(packed, contents.text);
  for (const ClipboardData& data : contents.data) {
    AppendPart(packed, data.type);
    AppendPart(packed, data.bytes);
  }
  return packed;
}

std::optional<HeldContents> UnpackHeldContents(std::string_view packed) {
  HeldContents contents;
  std::optional<std::string> text = TakePart(packed);
  if (!text) return std::nullopt;
  contents.text = std::move(*text);
  while (!packed.empty()) {
    std::optional<std::string> type = TakePart(packed);
    std::optional<std::string> bytes = type ? TakePart(packed) : std::nullopt;
    // A type without its bytes, or an empty type, voids the whole input.
    if (!bytes || type->empty()) return std::nullopt;
    contents.data.push_back({std::move(*type), std::move(*bytes)});
  }
  return contents;
}

}  // namespace platform
