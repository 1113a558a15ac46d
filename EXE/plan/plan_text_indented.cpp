/*
 * Turns an outline indented with blanks into entry lines. ReadIndented measures the lines first,
 * because the smallest indentation and the step between levels are known only once all of them are
 * seen; a second pass divides each width by that step to get a depth. FromOutline then builds each
 * line's full path from the depths by keeping the names above the current line. The first line
 * that does not fit ends the reading with its number and problem.
 */
#include <algorithm>
#include <limits>

#include "EXE/plan/plan_text_parts.h"

namespace plan_text {
namespace {

enum class IndentKind { None, Tab, Space, Ideographic };

// The byte length alone tells the wide blanks apart: an ideographic space takes three bytes in
// UTF-8, a no-break space two.
IndentKind KindOf(std::string_view text, std::size_t at, std::size_t length) {
  if (text[at] == '\t') return IndentKind::Tab;
  // A no-break space is a space that an editor or tree's drawing made unbreakable.
  return length == 3 ? IndentKind::Ideographic : IndentKind::Space;
}

// A line's indentation: its kind and how many blanks it is.
struct Indentation {
  IndentKind kind = IndentKind::None;
  std::size_t width = 0;
  // Kept beside the width because the name is cut off by bytes: two ideographic spaces have width
  // 2 but length 6.
  std::size_t length = 0;  // bytes
  bool mixed = false;
};

Indentation IndentationOf(std::string_view text) {
  Indentation indentation;
  while (const std::size_t blank = BlankAt(text, indentation.length)) {
    const IndentKind kind = KindOf(text, indentation.length, blank);
    if (indentation.kind != IndentKind::None && kind != indentation.kind) indentation.mixed = true;
    indentation.kind = kind;
    ++indentation.width;
    indentation.length += blank;
  }
  return indentation;
}

}  // namespace

LinesRead FromOutline(const std::vector<OutlineLine>& outline) {
  LinesRead read;
  read.lines.reserve(outline.size());
  std::vector<std::string_view> path;
  for (const OutlineLine& line : outline) {
    // The path's size is the deepest level allowed: after a line at depth 1 it holds two names, so
    // depth 2 is a child and depth 3 fails. The first line must be at depth 0.
    if (line.depth > path.size()) return Unreadable(line.number, Problem::SkipsALevel);
    path.resize(line.depth);
    path.push_back(line.name);
    read.AddLine(line.number, path);
  }
  return read;
}

LinesRead ReadIndented(const std::vector<TextLine>& lines) {
  std::vector<Indentation> indentations;
  indentations.reserve(lines.size());
  IndentKind textKind = IndentKind::None;
  std::size_t least = std::numeric_limits<std::size_t>::max();
  for (const TextLine& line : lines) {
    const Indentation indentation = IndentationOf(line.text);
    const bool disagrees =
        indentation.kind != IndentKind::None && textKind != IndentKind::None && indentation.kind != textKind;
    if (indentation.mixed || disagrees) return Unreadable(line.number, Problem::MixedIndentation);
    if (indentation.kind != IndentKind::None) textKind = indentation.kind;
    least = std::min(least, indentation.width);
    indentations.push_back(indentation);
  }
  // A text indented as a whole reads as if it were not.
  // A tab is a level; spaces count as many as the narrowest indentation.
  std::size_t unit = textKind == IndentKind::Tab ? 1 : 0;
  for (const Indentation& indentation : indentations) {
    // Widths 2, 6 and 10 have least 2, so they become 0, 4 and 8 and the unit is 4.
    const std::size_t width = indentation.width - least;
    if (width != 0) unit = unit == 0 ? width : std::min(unit, width);
  }
  std::vector<OutlineLine> outline;
  outline.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t width = indentations[i].width - least;
    // The unit stays 0 when every line has the same width; all are then at depth 0 and nothing is
    // divided. With unit 4, a width of 6 is refused.
    if (unit != 0 && width % unit != 0) return Unreadable(lines[i].number, Problem::UnreadableIndent);
    std::string_view name = lines[i].text.substr(indentations[i].length);
    name.remove_prefix(BulletLength(name));
    outline.push_back({lines[i].number, unit == 0 ? 0 : width / unit, name});
  }
  return FromOutline(outline);
}

}  // namespace plan_text
