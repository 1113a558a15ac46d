#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The plan as a file a person can read and write by hand: UTF-8 text, one
// entry per line as the list shows it, in plan order, LF line ends. A byte a
// line cannot carry as it is, or that the name rule would refuse, is written
// as "%" and two upper-case hex digits.
namespace plan_file {

// Larger files are refused before they are read.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

inline constexpr std::string_view kSuffix = ".bwplan";

// Longest folder name the system accepts, in bytes; a longer one refuses its line.
inline constexpr std::size_t kMaxNameBytes = 255;

// One name as a line carries it: a leading ".", "%", "\", control
// characters, bytes that are not UTF-8 and what the name rule refuses are
// escaped, so ReadName gives back every byte.
void AppendName(std::string& text, std::string_view name);

// One name as written, its escapes read; nothing when it may not be planned:
// the name rule refuses it as written, or its escapes make it "." or "..",
// or put a separator or a NUL byte into it.
std::optional<std::string> ReadName(std::string_view written);

enum class Problem { None, NotText, RefusedName };

// Why a line is refused.
enum class Refusal {
  NameRule,          // a name the name rule refuses, or escapes no name may hold; or no name at all
  ControlCharacter,  // a raw control character: a plan file carries them escaped only
  NameTooLong,       // a name over kMaxNameBytes
  PathTooLong,       // an entry longer than the system's path
};

// The text that says why: the name rule's message for NameRule.
std::string RefusalText(Refusal refusal);

struct ReadPlan {
  Problem problem = Problem::None;
  std::size_t line = 0;  // the refused line, counted from 1
  Refusal refusal = Refusal::NameRule;
  // In plan order, with every missing parent and without exact duplicates.
  std::vector<std::string> entries;
};

// The first line of `text`, cut off it with its line end: LF, CR LF or a
// lone CR (an old Mac editor's).
std::string_view TakeLine(std::string_view& text);

// Every line that is not blank begins with a separator or is a comment, as
// in a plan file Branchwick wrote.
bool HasPlanFileLines(std::string_view text);

// Reads a plan text. Also takes CR LF or a lone CR, a leading byte-order
// mark, blank lines and lines beginning with "#" (skipped), entries without
// the leading separator and "\" as the separator. NUL bytes or bytes that are
// not UTF-8 make it no text; a name the name rule refuses (as written,
// escapes not yet read) refuses its line, as does a name that escapes would
// turn into "." or "..", a separator or a NUL, a raw control character, a
// name longer than kMaxNameBytes and an entry longer than the system's path.
ReadPlan ReadPlanFileText(std::string_view text);

}  // namespace plan_file
