#include <algorithm>
#include <limits>
#include <optional>
#include <string>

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

// The level of an indentation `width` blanks deep, `unit` blanks a level.
// One blank off a level reads as that level where no other level is as
// near: with levels of three blanks or more.
std::optional<std::size_t> LevelOf(std::size_t width, std::size_t unit) {
  if (unit == 0) return 0;
  const std::size_t rest = width % unit;
  if (rest == 0) return width / unit;
  if (unit < 3) return std::nullopt;
  if (rest == 1) return width / unit;
  if (rest == unit - 1) return width / unit + 1;
  return std::nullopt;
}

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

// Between a number kept and its name: "01_見積".
constexpr std::string_view kNumberSeparator = "_";

// The blanks of a level: the narrowest indentation, or one blank wider when
// more lines are indented by whole levels of that (the narrowest is one off).
std::size_t UnitOf(const std::vector<std::size_t>& widths) {
  std::size_t narrowest = 0;
  for (const std::size_t width : widths) {
    if (width != 0 && (narrowest == 0 || width < narrowest)) narrowest = width;
  }
  if (narrowest == 0) return 0;
  const auto wholeLevels = [&widths](std::size_t unit) {
    std::size_t whole = 0;
    for (const std::size_t width : widths) {
      if (width != 0 && width % unit == 0) ++whole;
    }
    return whole;
  };
  const std::size_t wider = narrowest + 1;
  const bool widerReadsAll = std::all_of(widths.begin(), widths.end(),
                                         [wider](std::size_t width) { return LevelOf(width, wider).has_value(); });
  return widerReadsAll && wholeLevels(wider) > wholeLevels(narrowest) ? wider : narrowest;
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

LinesRead ReadIndented(const std::vector<TextLine>& lines, const std::vector<std::size_t>& headings, Numbers numbers) {
  std::vector<Indentation> indentations(lines.size());
  IndentKind textKind = IndentKind::None;
  std::size_t least = std::numeric_limits<std::size_t>::max();
  std::size_t widestNumber = 0;
  bool numbered = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (headings[i] != 0) continue;
    const Indentation indentation = IndentationOf(lines[i].text);
    const bool disagrees =
        indentation.kind != IndentKind::None && textKind != IndentKind::None && indentation.kind != textKind;
    if (indentation.mixed || disagrees) return Unreadable(lines[i].number, Problem::MixedIndentation);
    if (indentation.kind != IndentKind::None) textKind = indentation.kind;
    least = std::min(least, indentation.width);
    indentations[i] = indentation;
    const std::string_view number = BulletOf(lines[i].text.substr(indentation.length)).number;
    numbered = numbered || !number.empty();
    widestNumber = std::max(widestNumber, number.size());
  }
  // A text indented as a whole reads as if it were not.
  std::vector<std::size_t> widths;
  widths.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (headings[i] == 0) widths.push_back(indentations[i].width - least);
  }
  const std::size_t unit = textKind == IndentKind::Tab ? 1 : UnitOf(widths);
  LinesRead read;
  std::vector<OutlineLine> outline;
  outline.reserve(lines.size());
  // The levels of the headings the lines are under.
  std::vector<std::size_t> above;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view name = lines[i].text;
    if (headings[i] != 0) {
      while (!above.empty() && above.back() >= headings[i]) above.pop_back();
      name.remove_prefix(headings[i]);
      while (const std::size_t blank = BlankAt(name, 0)) name.remove_prefix(blank);
      outline.push_back({lines[i].number, above.size(), name});
      above.push_back(headings[i]);
      continue;
    }
    const std::optional<std::size_t> level = LevelOf(indentations[i].width - least, unit);
    if (!level) return Unreadable(lines[i].number, Problem::UnreadableIndent);
    name.remove_prefix(indentations[i].length);
    const Bullet bullet = BulletOf(name);
    name.remove_prefix(bullet.length);
    if (numbers == Numbers::KeptAsPrefix && !bullet.number.empty()) {
      std::string& kept = read.madeNames.emplace_back(widestNumber - bullet.number.size(), '0');
      kept.append(bullet.number).append(kNumberSeparator).append(name);
      name = kept;
    }
    outline.push_back({lines[i].number, above.size() + *level, name});
  }
  LinesRead fromOutline = FromOutline(outline);
  fromOutline.madeNames = std::move(read.madeNames);
  fromOutline.numbered = numbered;
  return fromOutline;
}

}  // namespace plan_text
