#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "EXE/plan/plan_list.h"

// Plans from text and plans as text. The reader tells the formats apart by
// itself: paths relative or absolute, with "/" or "\" (a Windows list, the
// output of find); indented outlines (tabs, spaces, ideographic spaces,
// Markdown bullets and check boxes, "・" and "○", Markdown headings over a
// list, the drawing of tree); spreadsheet copies, a column a
// level. Blank lines, CR LF and a byte-order mark are taken as they come.
namespace plan_text {

// Why a text cannot be read; `line` names the line, counted from 1.
enum class Problem {
  NotAPlan,          // control characters or bytes that are not UTF-8
  MixedFormats,      // paths and outline lines in one text
  MixedRoots,        // absolute and relative paths, or paths on different drives
  SkipsALevel,       // deeper than one level below its parent
  MixedIndentation,  // tabs, spaces and ideographic spaces that disagree
  UnreadableIndent,  // an indentation that is no whole number of levels
  NoNameAbove,       // an empty cell with no name above it to take
  NameTooLong,       // a name longer than the system takes
  EntryTooLong,      // a path longer than the system takes
};

struct TextError {
  std::size_t line;
  Problem problem;
  // The line as a message quotes it: bytes a box cannot show escaped, a
  // line too long to show whole cut to its start and its end.
  std::string text;
};

// A name the name rule refused, or a blank one (a bullet alone), with the
// line that carried it.
struct RefusedName {
  std::size_t line;
  std::string name;
};

struct ReadResult {
  // Set when the text cannot be read; nothing else is then.
  bool failed = false;
  TextError error{};
  // Plan entries ("/a", "/a/b"), parents first, each once; a missing parent is added.
  std::vector<std::string> entries;
  // The entries below a refused name are left out with it.
  std::vector<RefusedName> refused;
  // The text is a numbered list ("1. 見積"): its numbers may be kept.
  bool numbered = false;
};

// What becomes of a numbered list's numbers: they go with their marks, or
// they stay before the names, as wide as the widest, so the plan's order
// keeps the list's ("01_見積" ... "10_請求").
enum class Numbers { Dropped, KeptAsPrefix };

ReadResult ReadPlanText(std::string_view text, Numbers numbers = Numbers::Dropped);

// The message for a failed reading: the line number, a line break, the
// line quoted, a line break, what is wrong.
std::string ErrorMessage(const TextError& error);

// Why a name stayed out: a blank one is empty (there is nothing to name);
// any other, a line break and the name rule's message follow the name.
std::string RefusalText(const RefusedName& refused);

// The plan as text: an indented outline, a tab a level, LF line ends, which
// pastes into a spreadsheet as a column a level and reads back as the same plan.
std::string WritePlanText(const PlanList& plan);

}  // namespace plan_text
