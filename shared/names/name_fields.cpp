#include "shared/names/name_fields.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/path_syntax.h"

namespace name_fields {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

std::string Padded(int number, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, number);
  return text;
}

// A value put in from outside is taken as found: its braces literal. An
// empty one keeps the field as written.
void AppendFieldValue(std::string& filled, std::string_view value, std::string_view written) {
  if (value.empty()) {
    AppendFieldBrace(filled);
    filled.append(written.substr(1));
    return;
  }
  AppendLiteral(filled, value);
}

enum class Kind { Date, Word, UserName, TargetName, Serial };

// One well-formed field: its length, kind, and for an asked word its parts
// (the escapes inside read), for 連番 its digits.
struct Field {
  std::size_t length = 0;
  Kind kind = Kind::Date;
  std::string word;
  std::optional<std::string> initial;
  std::vector<std::string> choices;
  bool typedAllowed = true;
  int digits = 0;
};

constexpr std::string_view kSerialField = "{連番";

// The characters that shape an asked word; a "\" before one makes it data.
bool IsWordMark(char c) { return c == '{' || c == '}' || c == '=' || c == ':' || c == '|' || c == '\\'; }

// One part of an asked word from `at` up to the next mark that is not data;
// `at` is left on that mark. Nothing when a "\" ends the text or the part
// runs into a separator.
std::optional<std::string> WordPart(std::string_view rest, std::size_t& at) {
  std::string part;
  while (at < rest.size()) {
    const char c = rest[at];
    if (c == platform::kSeparator) return std::nullopt;
    if (c == '\\') {
      if (at + 1 >= rest.size() || rest[at + 1] == platform::kSeparator) return std::nullopt;
      part += rest[at + 1];
      at += 2;
      continue;
    }
    if (IsWordMark(c)) return part;
    part += c;
    ++at;
  }
  return std::nullopt;
}

// {=word}, {=word=default}, {=word:choice|choice} with an optional last "*".
std::optional<Field> WordFieldAt(std::string_view rest) {
  Field field;
  field.kind = Kind::Word;
  std::size_t at = 2;
  std::optional<std::string> word = WordPart(rest, at);
  if (!word || word->empty() || at >= rest.size()) return std::nullopt;
  field.word = std::move(*word);
  if (rest[at] == '=') {
    ++at;
    std::optional<std::string> initial = WordPart(rest, at);
    if (!initial || at >= rest.size() || rest[at] != '}') return std::nullopt;
    field.initial = std::move(*initial);
  } else if (rest[at] == ':') {
    field.typedAllowed = false;
    for (;;) {
      ++at;
      const bool open = at < rest.size() && rest[at] == '*';  // not escaped: the typed-answer mark
      std::optional<std::string> choice = WordPart(rest, at);
      if (!choice || at >= rest.size()) return std::nullopt;
      if (open && *choice == "*") {
        // Only last, after a choice: the mark of a typed answer.
        if (rest[at] != '}' || field.choices.empty()) return std::nullopt;
        field.typedAllowed = true;
        break;
      }
      if (choice->empty()) return std::nullopt;
      field.choices.push_back(std::move(*choice));
      if (rest[at] == '}') break;
      if (rest[at] != '|') return std::nullopt;
    }
  }
  if (rest[at] != '}') return std::nullopt;
  field.length = at + 1;
  return field;
}

// The field at `position` of `text` (which holds "{" there); nothing when
// no well-formed field begins there.
std::optional<Field> FieldAt(std::string_view text, std::size_t position) {
  const std::string_view rest = text.substr(position);
  Field field;
  for (std::string_view date : kDateFields) {
    if (!rest.starts_with(date)) continue;
    field.length = date.size();
    return field;
  }
  if (rest.starts_with(kUserNameField)) {
    field.length = kUserNameField.size();
    field.kind = Kind::UserName;
    return field;
  }
  if (rest.starts_with(kTargetNameField)) {
    field.length = kTargetNameField.size();
    field.kind = Kind::TargetName;
    return field;
  }
  if (rest.starts_with(kSerialField)) {
    const std::string_view after = rest.substr(kSerialField.size());
    field.kind = Kind::Serial;
    if (after.starts_with('}')) {
      field.digits = 1;
      field.length = kSerialField.size() + 1;
      return field;
    }
    if (after.size() >= 3 && after[0] == ':' && after[1] >= '1' && after[1] <= '9' && after[2] == '}') {
      field.digits = after[1] - '0';
      field.length = kSerialField.size() + 3;
      return field;
    }
    return std::nullopt;
  }
  if (rest.starts_with("{=")) return WordFieldAt(rest);
  return std::nullopt;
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
  if (field == "{和暦年度}") return FiscalEraYear(date).value_or(std::string(field));
  // {和暦}; a day before every era keeps the field as written.
  return EraYear(date).value_or(std::string(field));
}

// Calls `take` with each well-formed field of the text and where it stands.
template <typename Take>
void ForEachField(std::string_view text, Take take) {
  if (text.find('{') == std::string_view::npos) return;
  std::size_t skipTo = 0;  // a brace inside a field opens none
  ForEachPiece(text, [&](const Piece& piece) {
    if (piece.next != Brace::Field || piece.braceAt < skipTo) return;
    if (std::optional<Field> field = FieldAt(text, piece.braceAt)) {
      skipTo = piece.braceAt + field->length;
      take(piece.braceAt, *field);
    }
  });
}

std::string SerialStandIn(int digits) { return Padded(1, digits); }

}  // namespace

bool HoldsField(std::string_view text) {
  bool holds = false;
  ForEachField(text, [&holds](std::size_t, const Field&) { holds = true; });
  return holds;
}

std::vector<Span> FieldSpans(std::string_view text) {
  std::vector<Span> spans;
  ForEachField(text, [&spans](std::size_t at, const Field& field) { spans.push_back({at, field.length}); });
  return spans;
}

bool HoldsTargetName(std::string_view text) {
  if (text.find(kTargetNameField) == std::string_view::npos) return false;
  bool holds = false;
  ForEachField(text, [&holds](std::size_t, const Field& field) { holds = holds || field.kind == Kind::TargetName; });
  return holds;
}

namespace {

// A "?" that ends a name of the text: before a separator, or last when the text ends the name.
bool EndsName(std::string_view text, std::size_t at, bool textEndsName) {
  return at + 1 < text.size() ? text[at + 1] == platform::kSeparator : textEndsName;
}

// Where a planned "?" may be marked literal: last in its name, or just
// before the mark of an optional part that ends it (a value's own "?").
bool EndsNameAsMade(std::string_view text, std::size_t at) {
  if (at + 1 < text.size() && text[at + 1] == '?') ++at;
  return EndsName(text, at, true);
}

void AppendLiteralText(std::string& text, std::string_view name, Ending ending) {
  std::size_t start = 0;
  for (std::size_t at = name.find_first_of("{?"); at != std::string_view::npos; at = name.find_first_of("{?", at + 1)) {
    std::size_t run = 0;
    while (at - run > start && name[at - run - 1] == '\\') ++run;
    if (name[at] == '?') {
      const bool last = at + 1 == name.size();
      const bool marked = last ? ending == Ending::Name || (ending == Ending::BeforeMark && run != 0)
                               : name[at + 1] == platform::kSeparator;
      if (!marked) continue;
    }
    text.append(name, start, at - run - start).append(2 * run + 1, '\\') += name[at];
    start = at + 1;
  }
  text.append(name, start);
}

// The backslashes just before `at` in the text, not before `from`.
std::size_t RunBefore(std::string_view text, std::size_t at, std::size_t from = 0) {
  std::size_t run = 0;
  while (at - run > from && text[at - run - 1] == '\\') ++run;
  return run;
}

// The marks of literal braces read from a text that holds no literal "?".
void AppendBracesAsMade(std::string& made, std::string_view text) {
  ForEachPiece(text, [&made](const Piece& piece) {
    made.append(piece.plain).append(piece.backslashes, '\\');
    if (piece.next != Brace::None) made += '{';
  });
}

}  // namespace

void AppendLiteral(std::string& text, std::string_view name, Ending ending) { AppendLiteralText(text, name, ending); }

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

void AppendMark(std::string& text) {
  std::size_t run = 0;
  while (run < text.size() && text[text.size() - run - 1] == '\\') ++run;
  text.append(run, '\\') += '?';
}

bool HoldsLiteralMark(std::string_view text) {
  if (text.find("\\{") != std::string_view::npos) return true;
  for (std::size_t at = text.find("\\?"); at != std::string_view::npos; at = text.find("\\?", at + 1)) {
    if (EndsNameAsMade(text, at + 1) && RunBefore(text, at + 1) % 2 == 1) return true;
  }
  return false;
}

std::string AsMade(std::string_view text) {
  std::string made;
  made.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find('?'); at != std::string_view::npos; at = text.find('?', at + 1)) {
    const std::size_t run = RunBefore(text, at, start);
    if (run % 2 == 0 || !EndsNameAsMade(text, at)) continue;
    AppendBracesAsMade(made, text.substr(start, at - run - start));
    made.append(run / 2, '\\') += '?';
    start = at + 1;
  }
  AppendBracesAsMade(made, text.substr(start));
  return made;
}

void AskedWords::CollectFrom(std::string_view text) {
  ForEachField(text, [this](std::size_t, const Field& field) {
    if (field.kind != Kind::Word || !seen_.emplace(field.word).second) return;
    words_.push_back(field.word);
    std::string initial = field.initial.value_or(field.choices.empty() ? std::string() : field.choices.front());
    questions_.push_back({field.word, std::move(initial), field.choices, field.typedAllowed});
  });
}

namespace {

bool HoldsSerialField(std::string_view name) {
  if (name.find(kSerialField) == std::string_view::npos) return false;
  bool holds = false;
  ForEachField(name, [&holds](std::size_t, const Field& field) { holds = holds || field.kind == Kind::Serial; });
  return holds;
}

// One name filled. A name that holds 連番 stays a planned text, its marks
// and the values' braces marked, so that the creation reads its number
// apart from braces that are the name's own; any other name comes out as made.
void FillName(std::string& filled, std::string_view name, const Values& values, bool keepMarks) {
  const bool planned = keepMarks || HoldsSerialField(name);
  Ending valueEnding = Ending::Open;
  const auto appendValue = [&](std::string_view value) {
    if (planned) {
      // An answer's "?" is its own, never the mark of an optional part.
      AppendLiteralText(filled, value, valueEnding);
    } else {
      filled += value;
    }
  };
  const auto appendWritten = [&](std::string_view written) {
    if (planned) AppendFieldBrace(filled);
    filled.append(written.substr(planned ? 1 : 0));
  };
  std::size_t done = 0;  // the end of what is copied
  ForEachField(name, [&](std::size_t at, const Field& field) {
    const std::string_view written = name.substr(at, field.length);
    valueEnding = at + field.length == name.size()        ? Ending::Name
                  : name.substr(at + field.length) == "?" ? Ending::BeforeMark
                                                          : Ending::Open;
    // The backslashes before the brace are marks: half of them real.
    std::size_t run = 0;
    while (at - run > done && name[at - run - 1] == '\\') ++run;
    const std::string_view between = name.substr(done, at - run - done);
    if (planned) {
      filled.append(between);
    } else {
      filled += AsMade(between);
    }
    filled.append(run / 2, '\\');
    switch (field.kind) {
      case Kind::Date:
        appendValue(DateValue(written, values.date));
        break;
      case Kind::UserName:
      case Kind::TargetName: {
        const std::string& value = field.kind == Kind::UserName ? values.userName : values.targetName;
        if (value.empty()) {
          appendWritten(written);
        } else {
          appendValue(value);
        }
        break;
      }
      case Kind::Serial:
        // Found when the folder is made.
        appendWritten(written);
        break;
      case Kind::Word: {
        const auto answer = values.words.find(field.word);
        if (answer == values.words.end()) {
          appendWritten(written);
        } else {
          appendValue(answer->second);
        }
        break;
      }
    }
    done = at + field.length;
  });
  if (planned && done != 0 && name.substr(done) == "?") {
    // The mark right after a value: the value's own backslashes stay real.
    AppendMark(filled);
  } else if (planned) {
    filled.append(name.substr(done));
  } else {
    filled += AsMade(name.substr(done));
  }
}

std::string FillText(std::string_view text, const Values& values, bool keepMarks) {
  if (text.find('{') == std::string_view::npos)
    return keepMarks || text.find('?') == std::string_view::npos ? std::string(text) : AsMade(text);
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(platform::kSeparator, start);
    FillName(filled, text.substr(start, end - start), values, keepMarks);
    if (end == std::string_view::npos) break;
    filled += platform::kSeparator;
    start = end + 1;
  }
  return filled;
}

}  // namespace

std::string Fill(std::string_view text, const Values& values) { return FillText(text, values, false); }

std::string FillKeepingMarks(std::string_view text, const Values& values) { return FillText(text, values, true); }

std::string AsMadeButSerials(std::string_view text) {
  // Without a brace no name holds 連番.
  if (text.find('{') == std::string_view::npos)
    return text.find('?') == std::string_view::npos ? std::string(text) : AsMade(text);
  std::string made;
  made.reserve(text.size());
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(platform::kSeparator, start);
    const std::string_view name = text.substr(start, end - start);
    if (HoldsSerialField(name)) {
      made += name;
    } else {
      made += AsMade(name);
    }
    if (end == std::string_view::npos) break;
    made += platform::kSeparator;
    start = end + 1;
  }
  return made;
}

std::optional<Serial> FindSerial(std::string_view planned) {
  std::optional<Serial> serial;
  ForEachField(planned, [&](std::size_t at, const Field& field) {
    if (serial || field.kind != Kind::Serial) return;
    std::size_t run = 0;
    while (at - run > 0 && planned[at - run - 1] == '\\') ++run;
    std::string before = AsMade(planned.substr(0, at - run));
    before.append(run / 2, '\\');
    serial = Serial{std::move(before), AsMade(planned.substr(at + field.length)), field.digits};
  });
  return serial;
}

std::string AsChecked(std::string_view planned) {
  std::string checked;
  std::size_t done = 0;
  bool serial = false;
  ForEachField(planned, [&](std::size_t at, const Field& field) {
    // A second 連番 is plain text.
    if (field.kind == Kind::Serial && std::exchange(serial, true)) return;
    checked.append(planned, done, at - done);
    checked += field.kind == Kind::Serial ? SerialStandIn(field.digits) : std::string("0");
    done = at + field.length;
  });
  checked.append(planned, done);
  return checked;
}

}  // namespace name_fields
