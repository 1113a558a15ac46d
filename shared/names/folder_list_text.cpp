#include "shared/names/folder_list_text.h"

#include <bitset>

#include "platform/path_syntax.h"

namespace folder_list_text {
namespace {

constexpr char kWrittenSeparator = '\\';
constexpr char kEscape = '%';
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence that starts at `at`, 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF are not valid).
std::size_t ValidSequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  return length;
}

bool NeedsEscape(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F || byte == kEscape || byte == kWrittenSeparator;
}

void AppendByteEscaped(std::string& out, unsigned char byte) {
  out += kEscape;
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

// "%" and two hex digits at `at`.
bool IsEscapeAt(std::string_view written, std::size_t at) {
  return written[at] == kEscape && at + 2 < written.size() && HexValue(written[at + 1]) >= 0 &&
         HexValue(written[at + 2]) >= 0;
}

}  // namespace

std::string Entry(std::string_view path) {
  std::string out;
  out.reserve(path.size() + 1);
  AppendEscaped(out, path);
  out += kEntryEnd;
  return out;
}

void AppendEscaped(std::string& out, std::string_view text, std::string_view alsoEscaped) {
  std::bitset<256> escaped;
  for (const char c : alsoEscaped) escaped.set(static_cast<unsigned char>(c));
  std::size_t at = 0;
  while (at < text.size()) {
    // What is written as it is goes out a run at a time, not a character:
    // a plan file of a million entries is mostly such runs.
    const std::size_t run = at;
    while (at < text.size()) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte == platform::kSeparator || NeedsEscape(byte) || escaped[byte]) break;
      const std::size_t length = ValidSequenceLength(text, at);
      if (length == 0) break;
      at += length;
    }
    out.append(text, run, at - run);
    if (at == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == platform::kSeparator) {
      out += kWrittenSeparator;
    } else {
      AppendByteEscaped(out, byte);
    }
    ++at;
  }
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = ValidSequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::size_t DecodedSize(std::string_view written) {
  std::size_t size = written.size();
  for (std::size_t at = written.find(kEscape); at != std::string_view::npos; at = written.find(kEscape, at + 1)) {
    if (!IsEscapeAt(written, at)) continue;
    size -= 2;
    at += 2;
  }
  return size;
}

std::string DecodePath(std::string_view written) {
  std::string out;
  out.reserve(written.size());
  for (std::size_t at = 0; at < written.size(); ++at) {
    const char c = written[at];
    if (c == kWrittenSeparator) {
      out += platform::kSeparator;
      continue;
    }
    if (IsEscapeAt(written, at)) {
      out += static_cast<char>(HexValue(written[at + 1]) * 16 + HexValue(written[at + 2]));
      at += 2;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace folder_list_text
