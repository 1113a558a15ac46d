/*
 * Reads the drawing that the tree command prints. DrawingOf consumes a line's levels from the left
 * until it meets a branch, which yields the depth and the byte where the name starts; IsTreeLine
 * asks just whether that succeeds. ReadTree sets aside the summary and the top line, shifts the
 * depths to fit whether there is a root name, and leaves the check for skipped levels to
 * FromOutline.
 */
#include <cctype>
#include <optional>

#include "EXE/plan/plan_text_parts.h"

namespace plan_text {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// tree pads its drawing with spaces and no-break spaces.
std::size_t PadAt(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == ' ') return 1;
  // substr throws when at lies beyond the end, so callers must pass at most text.size().
  return text.substr(at).starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : 0;
}

// The length of `count` pads from `at`, or nothing.
std::optional<std::size_t> PadsAt(std::string_view text, std::size_t at, int count) {
  std::size_t length = 0;
  for (int i = 0; i < count; ++i) {
    // Pads are counted as characters but measured in bytes: three no-break spaces give a length of
    // 6.
    const std::size_t pad = PadAt(text, at + length);
    if (pad == 0) return std::nullopt;
    length += pad;
  }
  return length;
}

struct TreeDrawing {
  std::size_t depth;
  std::size_t nameStart;
};

// The drawing before a name: levels of "│   " or four pads, then "├── " or
// "└── " (or tree's ASCII "|-- ", "`-- ").
std::optional<TreeDrawing> DrawingOf(std::string_view line) {
  std::size_t at = 0;
  std::size_t depth = 0;
  for (;;) {
    // For "│   ├── a" the first round takes the bar and three spaces, 6 bytes, and sets depth to
    // 1; the second finds the branch and returns depth 2 and name start 16.
    const std::string_view rest = line.substr(at);
    for (std::string_view branch : {"├──", "└──", "|--", "`--"}) {
      if (!rest.starts_with(branch)) continue;
      if (const auto pad = PadsAt(line, at + branch.size(), 1))
        return TreeDrawing{depth + 1, at + branch.size() + *pad};
    }
    std::optional<std::size_t> level;
    for (std::string_view bar : {"│", "|"}) {
      if (!level && rest.starts_with(bar)) {
        if (const auto pads = PadsAt(line, at + bar.size(), 3)) level = bar.size() + *pads;
      }
    }
    if (!level) level = PadsAt(line, at, 4);
    // Neither a branch nor a whole level, which is also how a line that runs out ends the loop.
    if (!level) return std::nullopt;
    at += *level;
    ++depth;
  }
}

bool TakeDigits(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  text.remove_prefix(digits);
  return digits > 0;
}

bool TakeWord(std::string_view& text, std::string_view singular, std::string_view plural) {
  // The plural goes first because " file" also starts " files"; taking it would leave an "s" and
  // the summary would not match.
  for (std::string_view word : {plural, singular}) {
    if (text.starts_with(word)) {
      text.remove_prefix(word.size());
      return true;
    }
  }
  return false;
}

// tree's last line: "3 directories" or "3 directories, 5 files".
bool IsTreeSummary(std::string_view line) {
  // Each Take call removes what it matched from this function's own view, so the calls must run in
  // the order of the text.
  if (!TakeDigits(line) || !TakeWord(line, " directory", " directories")) return false;
  if (line.empty()) return true;
  if (!line.starts_with(", ")) return false;
  line.remove_prefix(2);
  return TakeDigits(line) && TakeWord(line, " file", " files") && line.empty();
}

// The top line names the folder tree was given; "." is the base itself.
std::string_view RootName(std::string_view line) {
  while (!line.empty() && (line.back() == '/' || line.back() == '\\')) line.remove_suffix(1);
  // "/srv/docs/" has lost its last separator by now and gives "docs"; "/" has become empty, which
  // ReadTree treats like ".".
  const std::size_t cut = line.find_last_of("/\\");
  return cut == std::string_view::npos ? line : line.substr(cut + 1);
}

}  // namespace

bool IsTreeLine(std::string_view line) { return DrawingOf(line).has_value(); }

LinesRead ReadTree(const std::vector<TextLine>& lines) {
  std::size_t count = lines.size();
  if (count > 1 && IsTreeSummary(lines.back().text)) --count;
  std::vector<OutlineLine> outline;
  outline.reserve(count);
  std::size_t first = 0;
  bool rooted = false;
  // Needs at least one line. A first line that is already drawn means there is no top line, and
  // reading starts with it.
  if (!IsTreeLine(lines.front().text)) {
    const std::string_view root = RootName(lines.front().text);
    rooted = !root.empty() && root != ".";
    if (rooted) outline.push_back({lines.front().number, 0, root});
    first = 1;
  }
  for (std::size_t i = first; i < count; ++i) {
    const auto drawing = DrawingOf(lines[i].text);
    if (!drawing) return Unreadable(lines[i].number, Problem::UnreadableIndent);
    // A drawing's depth is at least 1, so the subtraction cannot wrap. Under a root "docs", a
    // first branch stays at depth 1; without a root it becomes a top entry at 0.
    outline.push_back({lines[i].number, drawing->depth - (rooted ? 0 : 1), lines[i].text.substr(drawing->nameStart)});
  }
  return FromOutline(outline);
}

}  // namespace plan_text
