#include <cctype>

#include "EXE/plan/plan_text_parts.h"
#include "platform/path_syntax.h"

namespace plan_text {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "%" and two hex digits at `at`: read as one byte.
bool EscapeAt(std::string_view name, std::size_t at) {
  return name[at] == '%' && at + 2 < name.size() && IsHexDigit(name[at + 1]) && IsHexDigit(name[at + 2]);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (unsigned char byte : bytes) {
    out += '%';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
}

// The length of the UTF-8 character at `at`; 0 when the bytes there are not one.
std::size_t Utf8LengthAt(std::string_view text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  unsigned code = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// What a line's start would otherwise be read as: a blank, a bullet, tree's drawing.
std::size_t MisreadStart(std::string_view name) {
  if (const std::size_t blank = BlankAt(name, 0); blank != 0) return blank;
  for (std::string_view drawing : {"├", "└", "│", "|", "`"}) {
    if (name.starts_with(drawing)) return drawing.size();
  }
  if (const std::size_t bullet = BulletLength(name); bullet != 0) return 1;
  return 0;
}

}  // namespace

std::string_view LinesRead::Unescaped(std::string_view name) {
  if (name.find('%') == std::string_view::npos) return name;
  return unescaped.emplace_back(UnescapeName(name));
}

void LinesRead::AddLine(std::size_t number, const std::vector<std::string_view>& path) {
  lines.push_back({number, names.size(), path.size()});
  names.insert(names.end(), path.begin(), path.end());
}

std::size_t BlankAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == ' ' || text[at] == '\t') return 1;
  const std::string_view rest = text.substr(at);
  if (rest.starts_with(kIdeographicSpace)) return kIdeographicSpace.size();
  if (rest.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  return 0;
}

std::size_t BulletLength(std::string_view text) {
  if (text.size() >= 2 && (text[0] == '-' || text[0] == '*' || text[0] == '+') && text[1] == ' ') return 2;
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits > 0 && text.substr(digits).starts_with(". ")) return digits + 2;
  return 0;
}

bool IsBlankLine(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t blank = BlankAt(line, at);
    if (blank == 0) return false;
    at += blank;
  }
  return true;
}

std::vector<TextLine> SplitLines(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<TextLine> lines;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!IsBlankLine(line)) lines.push_back({number, line});
  }
  return lines;
}

bool IsPlainText(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const unsigned char byte = static_cast<unsigned char>(line[at]);
    const std::size_t length = Utf8LengthAt(line, at);
    if (length == 0 || (byte < 0x20 && byte != '\t') || byte == 0x7F) return false;
    at += length;
  }
  return true;
}

bool HoldsSeparator(std::string_view line) { return line.find_first_of("/\\") != std::string_view::npos; }

bool IsOutlineLine(std::string_view line) {
  return BlankAt(line, 0) != 0 || BulletLength(line) != 0 || IsTreeLine(line);
}

bool IsSpreadsheetRow(std::string_view line) {
  std::size_t at = 0;
  while (const std::size_t blank = BlankAt(line, at)) at += blank;
  return line.find('\t', at) != std::string_view::npos;
}

std::string EscapeName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  const std::size_t start = MisreadStart(name);
  AppendEscaped(out, name.substr(0, start));
  for (std::size_t at = start; at < name.size();) {
    const unsigned char byte = static_cast<unsigned char>(name[at]);
    const std::size_t length = Utf8LengthAt(name, at);
    // Bytes that are not UTF-8 would not survive the clipboard's text.
    if (length == 0 || byte < 0x20 || byte == 0x7F || byte == '\\' || byte == platform::kSeparator ||
        EscapeAt(name, at)) {
      AppendEscaped(out, name.substr(at, 1));
      ++at;
    } else {
      out.append(name, at, length);
      at += length;
    }
  }
  return out;
}

std::string UnescapeName(std::string_view name) {
  if (name.find('%') == std::string_view::npos) return std::string(name);
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (EscapeAt(name, at)) {
      out += static_cast<char>(HexValue(name[at + 1]) * 16 + HexValue(name[at + 2]));
      at += 2;
    } else {
      out += name[at];
    }
  }
  return out;
}

}  // namespace plan_text
