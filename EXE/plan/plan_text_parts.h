#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EXE/plan/plan_text.h"

// The pieces of the plan text reader, one file each.
namespace plan_text {

// One line that is not blank, without its line end.
struct TextLine {
  std::size_t number;
  std::string_view text;
};

// One line read: its names, from the top, are `count` names of the lines' names from `first` on.
struct EntryLine {
  std::size_t number;
  std::size_t first;
  std::size_t count;
};

// Lines read into entry lines, or the first problem met. The names view the
// text as written, escapes and all.
struct LinesRead {
  std::optional<TextError> error;
  std::vector<EntryLine> lines;
  std::vector<std::string_view> names;
  // Names the reader made rather than found (a number kept before a name),
  // which `names` views: a deque keeps them in place as it grows.
  std::deque<std::string> madeNames;
  // A numbered list, whose numbers may be kept.
  bool numbered = false;

  void AddLine(std::size_t number, const std::vector<std::string_view>& path);
};

inline LinesRead Unreadable(std::size_t line, Problem problem) {
  LinesRead read;
  read.error = TextError{line, problem, {}};
  return read;
}

// The length of the blank character at `at`: a space, a tab, an ideographic
// or a no-break space; 0 for any other.
std::size_t BlankAt(std::string_view text, std::size_t at);

// A list item's mark at the start of a line: a Markdown bullet "- ", "* ",
// "+ " or "1. " (up to nine digits, as Markdown counts them), maybe with a
// check box "[ ] " or "[x] " after it, or a "・" or "○" with the blank after
// it, if any. A run of "・" or "○" is a name ("○○会社"), not a mark.
struct Bullet {
  std::size_t length = 0;     // bytes before the name; 0 when there is no mark
  std::size_t markBytes = 0;  // of its first character
  std::string_view number;    // the digits of a numbered item
};

Bullet BulletOf(std::string_view text);

// The level of a Markdown heading ("# 案件", "## 見積"), 0 for any other line.
std::size_t HeadingLevel(std::string_view line);

// For each line, the level of its heading when it heads a list (the next
// line is a list item or a heading over one), else 0: a "#" line above
// anything else stays what it was, a name or a plan file's comment.
std::vector<std::size_t> ListHeadings(const std::vector<TextLine>& lines);

// One line of an outline: its level from 0 and its name as written.
struct OutlineLine {
  std::size_t number;
  std::size_t depth;
  std::string_view name;
};

// Entry lines from the levels of an outline; a line deeper than one level
// below the line before fails.
LinesRead FromOutline(const std::vector<OutlineLine>& outline);

// U+FEFF opening a text marks its encoding; anywhere else it is a character.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The non-blank lines, without a leading byte-order mark and their line ends
// (LF, CR LF or a lone CR).
std::vector<TextLine> SplitLines(std::string_view text);

// Blank for the reader: spaces, tabs, ideographic and no-break spaces.
bool IsBlankLine(std::string_view line);

// Text a person wrote: UTF-8 without control characters but the tab.
bool IsPlainText(std::string_view line);

// A line that reads as a path: it holds "/" or "\".
bool HoldsSeparator(std::string_view line);

// A line that reads as part of an outline: indented, bulleted or drawn by tree.
bool IsOutlineLine(std::string_view line);

// A cell separator after the first name: a spreadsheet row.
bool IsSpreadsheetRow(std::string_view line);

// A line drawn by tree.
bool IsTreeLine(std::string_view line);

LinesRead ReadPaths(const std::vector<TextLine>& lines);
LinesRead ReadIndented(const std::vector<TextLine>& lines, const std::vector<std::size_t>& headings, Numbers numbers);
LinesRead ReadTree(const std::vector<TextLine>& lines);
LinesRead ReadSpreadsheet(const std::vector<TextLine>& lines);

// Names carry what a line cannot as "%" and two hex digits, as plan files
// write them; an outline's name also escapes a start that would read as
// indentation, a bullet or tree's drawing.
std::string EscapeName(std::string_view name);

}  // namespace plan_text
