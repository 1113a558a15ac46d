#include "shared/name_fields.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/path_syntax.h"

namespace name_fields {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

struct Era {
  const char* name;
  Date start;
};

// Each era from its first day (明治 counted from the start of its first year).
const std::array<Era, 5> kEras = {{
    {"令和", year{2019} / month{5} / day{1}},
    {"平成", year{1989} / month{1} / day{8}},
    {"昭和", year{1926} / month{12} / day{25}},
    {"大正", year{1912} / month{7} / day{30}},
    {"明治", year{1868} / month{1} / day{25}},
}};

std::string Padded(int number, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, number);
  return text;
}

// The field at `position` of `text` (which holds "{" there) and its length;
// for an asked word, `word` is set. Zero length: no field there.
std::size_t FieldAt(std::string_view text, std::size_t position, std::string_view& word) {
  const std::string_view rest = text.substr(position);
  // Each field ends with its brace, so "{yy}" cannot match the start of "{yyyy}" and the order of
  // the list does not matter.
  for (std::string_view field : kDateFields) {
    if (rest.starts_with(field)) return field.size();
  }
  if (!rest.starts_with("{=")) return 0;
  // A word is one name's part: no braces, no separator.
  const char stops[] = {'{', '}', platform::kSeparator};
  const std::size_t end = rest.find_first_of(std::string_view(stops, sizeof stops), 2);
  // An unclosed or empty word, as in "{=a{" or "{=}", is no field, so a set `word` is never empty.
  if (end == std::string_view::npos || rest[end] != '}' || end == 2) return 0;
  word = rest.substr(2, end - 2);
  return end + 1;
}

std::string DateValue(std::string_view field, Date date) {
  const int y = static_cast<int>(date.year());
  const int m = static_cast<int>(static_cast<unsigned>(date.month()));
  const int d = static_cast<int>(static_cast<unsigned>(date.day()));
  if (field == "{yyyy}") return Padded(y, 4);
  if (field == "{yy}") return Padded(y % 100, 2);
  if (field == "{mm}") return Padded(m, 2);
  if (field == "{dd}") return Padded(d, 2);
  if (field == "{date}") return Padded(y, 4) + Padded(m, 2) + Padded(d, 2);
  if (field == "{年度}") return std::to_string(FiscalYear(date));
  // {和暦}; a day before every era keeps the field as written.
  return EraYear(date).value_or(std::string(field));
}

// Calls `field` with each field of the text that a brace opening a field
// begins: where it stands, its length and its word (empty for a date).
template <typename Field>
void ForEachField(std::string_view text, Field field) {
  ForEachPiece(text, [&](const Piece& piece) {
    if (piece.next != Brace::Field) return;
    std::string_view word;
    if (const std::size_t length = FieldAt(text, piece.braceAt, word); length != 0) field(piece.braceAt, length, word);
  });
}

}  // namespace

bool HoldsField(std::string_view text) {
  if (text.find('{') == std::string_view::npos) return false;
  bool holds = false;
  ForEachField(text, [&holds](std::size_t, std::size_t, std::string_view) { holds = true; });
  return holds;
}

void AppendLiteral(std::string& text, std::string_view name) {
  std::size_t start = 0;
  for (std::size_t at = name.find('{'); at != std::string_view::npos; at = name.find('{', at + 1)) {
    std::size_t run = 0;
    while (at - run > start && name[at - run - 1] == '\\') ++run;
    text.append(name, start, at - run - start).append(2 * run + 1, '\\') += '{';
    start = at + 1;
  }
  text.append(name, start);
}

std::string Literal(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  AppendLiteral(text, name);
  return text;
}

void AppendFieldBrace(std::string& text) {
  std::size_t run = 0;
  while (run < text.size() && text[text.size() - run - 1] == '\\') ++run;
  text.append(run, '\\') += '{';
}

bool HoldsLiteralBrace(std::string_view text) { return text.find("\\{") != std::string_view::npos; }

std::string AsMade(std::string_view text) {
  std::string made;
  made.reserve(text.size());
  ForEachPiece(text, [&made](const Piece& piece) {
    made.append(piece.plain).append(piece.backslashes, '\\');
    if (piece.next != Brace::None) made += '{';
  });
  return made;
}

void AskedWords::CollectFrom(std::string_view text) {
  ForEachField(text, [this](std::size_t, std::size_t, std::string_view word) {
    if (!word.empty() && seen_.emplace(word).second) words_.emplace_back(word);
  });
}

std::string Fill(std::string_view text, const Values& values) {
  std::string filled;
  filled.reserve(text.size());
  std::size_t skipTo = 0;  // the end of the field filled last
  ForEachPiece(text, [&](const Piece& piece) {
    std::string_view plain = piece.plain;
    const auto plainAt = static_cast<std::size_t>(plain.data() - text.data());
    if (skipTo > plainAt) plain.remove_prefix(std::min(skipTo - plainAt, plain.size()));
    filled.append(plain).append(piece.backslashes, '\\');
    if (piece.next == Brace::None) return;
    std::string_view word;
    const std::size_t length = piece.next == Brace::Field ? FieldAt(text, piece.braceAt, word) : 0;
    if (length == 0) {
      filled += '{';
      return;
    }
    const std::string_view field = text.substr(piece.braceAt, length);
    if (word.empty()) {
      filled += DateValue(field, values.date);
    } else {
      const auto answer = values.words.find(word);
      filled += answer == values.words.end() ? std::string(field) : answer->second;
    }
    skipTo = piece.braceAt + length;
  });
  return filled;
}

int FiscalYear(Date date) {
  const int y = static_cast<int>(date.year());
  return date.month() < month{4} ? y - 1 : y;
}

std::optional<std::string> EraYear(Date date) {
  // Relies on kEras running from newest to oldest: the first era already begun is the right one.
  // 1989-01-07 is before 平成, so it falls to 昭和 and counts 1989 - 1926 + 1 = 64.
  for (const Era& era : kEras) {
    if (date < era.start) continue;
    const int count = static_cast<int>(date.year()) - static_cast<int>(era.start.year()) + 1;
    return std::string(era.name) + (count == 1 ? std::string("元") : std::to_string(count));
  }
  return std::nullopt;
}

}  // namespace name_fields
