#include "shared/names/plan_file_text.h"

#include <algorithm>

#include "platform/path_syntax.h"
#include "shared/making/path_routines.h"
#include "shared/names/folder_list_text.h"
#include "shared/names/folder_name.h"
#include "shared/names/name_fields.h"
#include "shared/names/plan_order.h"
#include "shared/shared_messages.h"

namespace plan_file {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kHandSeparator = '\\';
constexpr char kComment = '#';
// What the name rule refuses besides the separators: written escaped, so that
// every planned name reads back.
constexpr std::string_view kRefusedCharacters = ":;*?<>|\"";
constexpr std::string_view kEscapedFullStop = "%2E";
constexpr std::string_view kEscapedBackslash = "%5C";
constexpr std::string_view kEscapedBrace = "%7B";
constexpr std::string_view kEscapedQuestionMark = "%3F";
constexpr char kEscape = '%';

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// One name of a line, its escapes read; false when it may not be planned.
bool AppendReadName(std::string_view written, std::string& entry) {
  // Without escapes the name is as written, and the name rule refuses "." and "..".
  if (written.find(kEscape) == std::string_view::npos) {
    if (!folder_name::IsAcceptedName(written, folder_name::NameRule::Planned)) return false;
    entry += platform::kSeparator;
    entry += written;
    return true;
  }
  const std::optional<std::string> name = ReadName(written);
  if (!name) return false;
  entry += platform::kSeparator;
  entry += *name;
  return true;
}

// The size of a planned text as it is made; the marks of literal braces are no part of it.
std::size_t MadeSize(std::string_view text) {
  return name_fields::HoldsLiteralMark(text) ? name_fields::AsMade(text).size() : text.size();
}

// A plan file carries control characters only as escapes: a raw one is a
// damaged or foreign file, not a name.
bool HoldsControlCharacter(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// The entry of one line; why it is refused, when a name is or there is none.
// Lengths are checked as the names are read, before any parent is added: a
// line as deep as a whole file must not become that many entries.
std::optional<Refusal> ReadEntry(std::string_view line, std::string& entry) {
  if (HoldsControlCharacter(line)) return Refusal::ControlCharacter;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = std::min(line.find(platform::kSeparator, at), line.find(kHandSeparator, at));
    const std::string_view written = line.substr(at, end == std::string_view::npos ? end : end - at);
    const std::size_t before = entry.size();
    // Doubled or trailing separators name nothing.
    if (!written.empty() && !AppendReadName(written, entry)) return Refusal::NameRule;
    if (entry.size() > before && MadeSize(std::string_view(entry).substr(before + 1)) > kMaxNameBytes)
      return Refusal::NameTooLong;
    if (entry.size() > platform::kPathLimit && MadeSize(entry) > platform::kPathLimit) return Refusal::PathTooLong;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  if (entry.empty()) return Refusal::NameRule;
  return std::nullopt;
}

// Sorted entries without duplicates, with the missing parents put in: in the
// plan order a missing parent belongs directly before its first descendant.
std::vector<std::string> WithParents(std::vector<std::string> sorted) {
  std::vector<std::string> out;
  out.reserve(sorted.size());
  std::vector<std::size_t> ancestors;  // indexes into `out`, outermost first
  for (std::string& entry : sorted) {
    while (!ancestors.empty() && !path::IsSameOrBelow(entry, out[ancestors.back()])) ancestors.pop_back();
    const std::size_t known = ancestors.empty() ? 0 : out[ancestors.back()].size();
    for (std::size_t cut = entry.find(platform::kSeparator, known + 1); cut != std::string::npos;
         cut = entry.find(platform::kSeparator, cut + 1)) {
      out.push_back(entry.substr(0, cut));
      ancestors.push_back(out.size() - 1);
    }
    out.push_back(std::move(entry));
    ancestors.push_back(out.size() - 1);
  }
  return out;
}

// Inside a field its own "=", ":", "|" and "*" are written as typed; a
// character a "\" makes data there is written escaped with it, so the field
// reads alike as written and once its escapes are read.
void AppendFieldPart(std::string& text, std::string_view part) {
  constexpr std::string_view kFieldMarks = "\\=:|*}";
  for (std::size_t at = 0; at < part.size();) {
    const std::size_t mark = part.find('\\', at);
    folder_list_text::AppendEscaped(text, part.substr(at, mark - at));
    if (mark == std::string_view::npos) break;
    text += kEscapedBackslash;
    at = mark + 1;
    if (at < part.size() && kFieldMarks.find(part[at]) != std::string_view::npos) {
      folder_list_text::AppendEscaped(text, part.substr(at, 1), part.substr(at, 1));
      ++at;
    }
  }
}

// A piece of a name that starts at `offset`: what lies outside every field
// escaped as the rule needs, what lies inside as a field is typed.
void AppendAroundFields(std::string& text, std::string_view piece, std::size_t offset,
                        const std::vector<name_fields::Span>& fields) {
  std::size_t at = 0;
  for (const name_fields::Span& field : fields) {
    if (field.at + field.length <= offset + at) continue;
    if (field.at >= offset + piece.size()) break;
    const std::size_t start = std::max(field.at, offset + at) - offset;
    folder_list_text::AppendEscaped(text, piece.substr(at, start - at), kRefusedCharacters);
    const std::size_t end = std::min(field.at + field.length - offset, piece.size());
    AppendFieldPart(text, piece.substr(start, end - start));
    at = end;
  }
  folder_list_text::AppendEscaped(text, piece.substr(at), kRefusedCharacters);
}

void AppendUnmarkedName(std::string& text, std::string_view name) {
  if (name.starts_with('.')) {
    text += kEscapedFullStop;
    name.remove_prefix(1);
  }
  if (name.find('{') == std::string_view::npos) {
    folder_list_text::AppendEscaped(text, name, kRefusedCharacters);
    return;
  }
  // A literal brace is written escaped, so that it reads back as no field.
  const std::vector<name_fields::Span> fields = name_fields::FieldSpans(name);
  name_fields::ForEachPiece(name, [&](const name_fields::Piece& piece) {
    AppendAroundFields(text, piece.plain, static_cast<std::size_t>(piece.plain.data() - name.data()), fields);
    for (std::size_t i = 0; i < piece.backslashes; ++i) text += kEscapedBackslash;
    if (piece.next == name_fields::Brace::Field) text += '{';
    if (piece.next == name_fields::Brace::Literal) text += kEscapedBrace;
  });
}

}  // namespace

namespace {

// The backslashes before a last "?".
std::size_t RunBeforeLastQuestionMark(std::string_view name) {
  std::size_t run = 0;
  if (name.ends_with('?'))
    while (run + 1 < name.size() && name[name.size() - run - 2] == '\\') ++run;
  return run;
}

// A "?" found last in a name is written escaped, as it is made.
void AppendNameAsFound(std::string& text, std::string_view name) {
  const std::size_t run = RunBeforeLastQuestionMark(name);
  if (run % 2 == 0) {
    AppendUnmarkedName(text, name);
    return;
  }
  AppendUnmarkedName(text, name.substr(0, name.size() - 1 - run));
  for (std::size_t i = 0; i < run / 2; ++i) text += kEscapedBackslash;
  text += kEscapedQuestionMark;
}

}  // namespace

void AppendName(std::string& text, std::string_view name) {
  const std::size_t run = RunBeforeLastQuestionMark(name);
  if (name.size() >= 2 && name.ends_with('?') && run % 2 == 0) {
    // The mark of an optional part is written as it stands, where the name
    // rule takes it; half the backslashes before it are real.
    AppendNameAsFound(text, name.substr(0, name.size() - 1 - run / 2));
    text += '?';
    return;
  }
  AppendNameAsFound(text, name);
}

std::optional<std::string> ReadName(std::string_view written) {
  // The rule sees the name as written, so an escape can carry what a scan may plan.
  if (!folder_name::IsAcceptedName(written, folder_name::NameRule::Planned)) return std::nullopt;
  std::string name;
  name.reserve(written.size());
  // A "?" as written last is the mark of an optional part; one read from an escape is the name's own.
  const bool marked = written.size() >= 2 && written.back() == '?';
  if (marked) written.remove_suffix(1);
  // A brace as written may open a field; one read from an escape is literal.
  for (std::size_t start = 0;;) {
    const std::size_t brace = written.find('{', start);
    const std::string piece = folder_list_text::DecodePath(written.substr(start, brace - start));
    if (piece.find_first_of(std::string_view("/\0", 2)) != std::string::npos) return std::nullopt;
    using Ending = name_fields::Ending;
    name_fields::AppendLiteral(name, piece,
                               brace != std::string_view::npos ? Ending::Open
                               : marked                        ? Ending::BeforeMark
                                                               : Ending::Name);
    if (brace == std::string_view::npos) break;
    name_fields::AppendFieldBrace(name);
    start = brace + 1;
  }
  if (marked) name_fields::AppendMark(name);
  if (name == "." || name == "..") return std::nullopt;
  return name;
}

namespace {

// Calls `take` with each line's number and text, without its line end, until it says false.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  for (std::size_t lineNumber = 1; !text.empty(); ++lineNumber) {
    if (!take(lineNumber, TakeLine(text))) return;
  }
}

}  // namespace

std::string_view TakeLine(std::string_view& text) {
  // Byte by byte: find_first_of asks memchr once for every byte of the line.
  const auto lineEnd = std::find_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; });
  const std::size_t end =
      lineEnd == text.end() ? std::string_view::npos : static_cast<std::size_t>(lineEnd - text.begin());
  const std::string_view line = text.substr(0, end);
  std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
  if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  text.remove_prefix(next);
  return line;
}

std::string RefusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::ControlCharacter:
      return shared_message::kRawControlCharacter;
    case Refusal::NameTooLong:
      return shared_message::kFilledNameTooLong;
    case Refusal::PathTooLong:
      return shared_message::kFilledPathTooLong;
    case Refusal::NameRule:
      break;
  }
  return folder_name::FolderNameMessage();
}

bool HasPlanFileLines(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  bool planLines = true;
  ForEachLine(text, [&planLines](std::size_t, std::string_view line) {
    planLines = IsBlank(line) || line.starts_with(kComment) || line.starts_with(platform::kSeparator);
    return planLines;
  });
  return planLines;
}

ReadPlan ReadPlanFileText(std::string_view text) {
  ReadPlan result;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.find('\0') != std::string_view::npos || !folder_list_text::IsUtf8(text)) {
    result.problem = Problem::NotText;
    return result;
  }
  ForEachLine(text, [&result](std::size_t lineNumber, std::string_view line) {
    if (IsBlank(line) || line.starts_with(kComment)) return true;
    std::string entry;
    entry.reserve(line.size() + 1);
    if (const std::optional<Refusal> refusal = ReadEntry(line, entry)) {
      result.problem = Problem::RefusedName;
      result.refusal = *refusal;
      result.line = lineNumber;
      return false;
    }
    result.entries.push_back(std::move(entry));
    return true;
  });
  if (result.problem != Problem::None) {
    result.entries.clear();
    return result;
  }
  plan_order::StableSort(result.entries);
  result.entries.erase(std::unique(result.entries.begin(), result.entries.end()), result.entries.end());
  result.entries = WithParents(std::move(result.entries));
  return result;
}

}  // namespace plan_file
