/*
 * Finds the fields in a text and replaces them with their values. Every scan goes from one "{" to
 * the next and lets FieldAt decide whether a field starts there, so checking, collecting words and
 * filling agree on what a field is. A date field is computed from the given day, while a word is
 * looked up among the answers, which must be gathered before Fill runs.
 */
#include "shared/name_fields.h"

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

}  // namespace

bool HoldsField(std::string_view text) {
  std::string_view word;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    if (FieldAt(text, at, word) != 0) return true;
  }
  return false;
}

void AskedWords::CollectFrom(std::string_view text) {
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at)) {
    std::string_view word;
    const std::size_t length = FieldAt(text, at, word);
    // Date fields leave `word` empty and are passed over; `seen_` lasts across calls, so a word
    // repeated in a later text is not added again.
    if (!word.empty() && seen_.emplace(word).second) words_.emplace_back(word);
    at += length == 0 ? 1 : length;
  }
}

std::string Fill(std::string_view text, const Values& values) {
  std::string filled;
  filled.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at)) {
    std::string_view word;
    const std::size_t length = FieldAt(text, at, word);
    if (length == 0) {
      // Steps past this brace only, so a field inside other braces is still found: in 2026
      // "{x{yy}}" becomes "{x26}".
      ++at;
      continue;
    }
    filled.append(text, copied, at - copied);
    const std::string_view field = text.substr(at, length);
    if (word.empty()) {
      filled += DateValue(field, values.date);
    } else {
      const auto answer = values.words.find(word);
      // The scan goes on in `text`, not in `filled`, so braces inside an answer are not filled in
      // turn.
      filled += answer == values.words.end() ? std::string(field) : answer->second;
    }
    at += length;
    copied = at;
  }
  filled.append(text, copied);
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
