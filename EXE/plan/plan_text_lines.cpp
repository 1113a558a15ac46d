#include <algorithm>
#include <cctype>

#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text_parts.h"
#include "shared/folder_list_text.h"

namespace plan_text {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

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
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::string_view line = plan_file::TakeLine(text);
    if (!IsBlankLine(line)) lines.push_back({number, line});
  }
  return lines;
}

bool IsPlainText(std::string_view line) {
  const bool control = std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
  return !control && folder_list_text::IsUtf8(line);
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
  // Every byte of the start is one to escape: none is written as it is.
  folder_list_text::AppendEscaped(out, name.substr(0, start), name.substr(0, start));
  plan_file::AppendName(out, name.substr(start));
  return out;
}

}  // namespace plan_text
