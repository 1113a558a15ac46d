#include <algorithm>
#include <cctype>

#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text_parts.h"
#include "shared/names/folder_list_text.h"

namespace plan_text {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNakaguro = "・";
constexpr std::string_view kCircle = "○";
constexpr std::size_t kMostListDigits = 9;
constexpr std::size_t kMostHeadingLevels = 6;

// What a line's start would otherwise be read as: a blank, a bullet, tree's drawing.
std::size_t MisreadStart(std::string_view name) {
  if (const std::size_t blank = BlankAt(name, 0); blank != 0) return blank;
  for (std::string_view drawing : {"├", "└", "│", "|", "`"}) {
    if (name.starts_with(drawing)) return drawing.size();
  }
  if (const Bullet bullet = BulletOf(name); bullet.length != 0) return bullet.markBytes;
  return 0;
}

}  // namespace

void LinesRead::AddLine(std::size_t number, const std::vector<std::string_view>& path) {
  // Must come before the insert, while names.size() is still the index where this path's first
  // name will land.
  lines.push_back({number, names.size(), path.size()});
  names.insert(names.end(), path.begin(), path.end());
}

std::size_t BlankAt(std::string_view text, std::size_t at) {
  // Callers step through a line until they get 0, so the end of the text has to answer 0 as well.
  if (at >= text.size()) return 0;
  if (text[at] == ' ' || text[at] == '\t') return 1;
  const std::string_view rest = text.substr(at);
  if (rest.starts_with(kIdeographicSpace)) return kIdeographicSpace.size();
  if (rest.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  return 0;
}

Bullet BulletOf(std::string_view text) {
  for (std::string_view mark : {kNakaguro, kCircle}) {
    if (!text.starts_with(mark) || text.substr(mark.size()).starts_with(mark)) continue;
    return {mark.size() + BlankAt(text, mark.size()), mark.size(), {}};
  }
  Bullet bullet;
  if (text.size() >= 2 && (text[0] == '-' || text[0] == '*' || text[0] == '+') && text[1] == ' ') {
    bullet = {2, 1, {}};
  } else {
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits == 0 || digits > kMostListDigits || !text.substr(digits).starts_with(". ")) return {};
    bullet = {digits + 2, 1, text.substr(0, digits)};
  }
  for (std::string_view box : {"[ ] ", "[x] ", "[X] "}) {
    if (text.substr(bullet.length).starts_with(box))
      return {bullet.length + box.size(), bullet.markBytes, bullet.number};
  }
  return bullet;
}

std::size_t HeadingLevel(std::string_view line) {
  std::size_t level = 0;
  while (level < line.size() && line[level] == '#') ++level;
  return level <= kMostHeadingLevels && line.substr(level).starts_with(' ') ? level : 0;
}

std::vector<std::size_t> ListHeadings(const std::vector<TextLine>& lines) {
  std::vector<std::size_t> headings(lines.size(), 0);
  bool listBelow = false;
  for (std::size_t i = lines.size(); i-- > 0;) {
    const std::string_view text = lines[i].text;
    const std::size_t level = HeadingLevel(text);
    if (level != 0) {
      if (listBelow) headings[i] = level;
      continue;
    }
    std::size_t indent = 0;
    while (const std::size_t blank = BlankAt(text, indent)) indent += blank;
    listBelow = BulletOf(text.substr(indent)).length != 0;
  }
  return headings;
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
    // Where char is signed, bytes of multi-byte characters are negative and would pass for control
    // characters without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
  return !control && folder_list_text::IsUtf8(line);
}

bool HoldsSeparator(std::string_view line) { return line.find_first_of("/\\") != std::string_view::npos; }

bool IsOutlineLine(std::string_view line) {
  return BlankAt(line, 0) != 0 || BulletOf(line).length != 0 || IsTreeLine(line);
}

bool IsSpreadsheetRow(std::string_view line) {
  std::size_t at = 0;
  while (const std::size_t blank = BlankAt(line, at)) at += blank;
  // Tabs before the first name are indentation, so the search starts after them: a tab and "b" is
  // no row, "a", a tab and "b" is one.
  return line.find('\t', at) != std::string_view::npos;
}

std::string EscapeName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  const std::size_t start = MisreadStart(name);
  // Every byte of the start is one to escape: none is written as it is.
  folder_list_text::AppendEscaped(out, name.substr(0, start), name.substr(0, start));
  // A mark of an optional part right after the start is the whole name's,
  // which the rest alone, a bare "?", could not tell.
  if (start > 0 && start + 1 == name.size() && name.back() == '?') {
    out += '?';
    return out;
  }
  plan_file::AppendName(out, name.substr(start));
  return out;
}

}  // namespace plan_text
