#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Fields in planned names that stand for their value at the moment of
// creation: {yyyy} {yy} {mm} {dd} {date} {年度} {和暦} {和暦年度}
// {ユーザー名} {対象フォルダ名}; {=word}, a word asked of the user, also as
// {=word=default} and {=word:choice|choice} ({=word:choice|*} takes a typed
// answer too); and {連番:N} (N 1 to 9; {連番} is {連番:1}), the next free
// number at its level, found only when the folder is made (one a name: a
// second is plain text). Any other braces,
// and a field that is not well formed, are part of the name.
//
// Inside an asked word a "\" makes the next character data, so a word, a
// default or a choice can hold "\", "{", "}", "=", ":", "|" and "*".
//
// A name found on disk is no template: its braces are literal, and so is a
// "?" that ends it, which a typed name holds as the mark of an optional part
// (optional_parts). A planned text marks a literal "{", and a literal "?" last
// in a name, with a "\" before it; the run of backslashes before any "{", and
// before a "?" that ends a name, is doubled, plus one for a literal one, so
// every name reads back byte for byte (the name rule keeps "\" out of typed
// names). Backslashes before anything else are as they are.
namespace name_fields {

using Date = std::chrono::year_month_day;

// The fields of the day; beside them the login name, the target's name,
// 連番 and the asked word.
inline constexpr std::string_view kDateFields[] = {"{yyyy}", "{yy}",   "{mm}",       "{dd}",
                                                   "{date}", "{年度}", "{和暦年度}", "{和暦}"};
inline constexpr std::string_view kUserNameField = "{ユーザー名}";
inline constexpr std::string_view kTargetNameField = "{対象フォルダ名}";

// The text holds {対象フォルダ名}: each folder fills it apart.
bool HoldsTargetName(std::string_view text);

// Where each well-formed field of the text stands: its start and length.
struct Span {
  std::size_t at;
  std::size_t length;
};
std::vector<Span> FieldSpans(std::string_view text);

bool HoldsField(std::string_view text);

// The planned text of a name taken as it is, every brace and a "?" ending a name literal.
std::string Literal(std::string_view name);
// What follows the appended name in its last name: nothing (a "?" last in it
// is marked literal), more of the name (it is not), or the mark of an optional
// part (it is marked when backslashes stand before it: without them it reads
// as it is, the mark taken off first).
enum class Ending { Name, Open, BeforeMark };
void AppendLiteral(std::string& text, std::string_view name, Ending ending = Ending::Name);

// Appends a brace that may open a field to a planned text.
void AppendFieldBrace(std::string& text);

// Appends the mark of an optional part to a planned name.
void AppendMark(std::string& text);

// The text marks a literal brace or a literal "?": it is made otherwise than written.
bool HoldsLiteralMark(std::string_view text);

// The text as it is made when no field is left in it: the marks of literal
// braces and of a literal "?" read; the mark of an optional part stays.
std::string AsMade(std::string_view text);

enum class Brace { None, Field, Literal };

// The planned text cut at its braces: each piece is `plain`, then
// `backslashes` real backslashes, then the brace `next` (None at the end).
struct Piece {
  std::string_view plain;
  std::size_t backslashes;
  Brace next;
  std::size_t braceAt;  // where `next` stands in the text
};

template <typename Take>
void ForEachPiece(std::string_view text, Take take) {
  std::size_t start = 0;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    std::size_t run = 0;
    while (at - run > start && text[at - run - 1] == '\\') ++run;
    take(Piece{text.substr(start, at - run - start), run / 2, run % 2 == 1 ? Brace::Literal : Brace::Field, at});
    start = at + 1;
  }
  take(Piece{text.substr(start), 0, Brace::None, text.size()});
}

// The asked words of many texts, in order of first appearance, each once.
// The word is the key: its first appearance gives its default and choices.
class AskedWords {
 public:
  // One question per word: the answer it starts with (the default, else the
  // first choice), its choices, and whether an answer not among them is taken.
  struct Question {
    std::string word;
    std::string initial;
    std::vector<std::string> choices;
    bool typedAllowed;
  };

  void CollectFrom(std::string_view text);
  const std::vector<std::string>& Words() const { return words_; }
  // In order of first use, one per word.
  const std::vector<Question>& Questions() const { return questions_; }

 private:
  std::vector<std::string> words_;
  std::vector<Question> questions_;
  std::unordered_set<std::string> seen_;
};

// What the fields are filled with: the day of creation, the answers to the
// asked words (by word), the login name and the name of the folder the tree
// is made in.
struct Values {
  Date date;
  std::map<std::string, std::string, std::less<>> words;
  std::string userName = {};
  std::string targetName = {};
};

// The text with every field replaced by its value and the marks of literal
// braces read; a word without an answer stays as written. A name holding
// {連番:N} keeps it, for the creation to fill, and stays a planned text (its
// marks kept, the values' braces marked) for FindSerial to read.
std::string Fill(std::string_view text, const Values& values);

// The same, a planned text still: the marks kept and the values' braces
// marked, so that AsMadeButSerials gives the names as they are made.
std::string FillKeepingMarks(std::string_view text, const Values& values);

// The text as it is made, but the names that hold {連番:N}: they stay planned.
std::string AsMadeButSerials(std::string_view text);

// A name holding one {連番:N}: the text before and after it and the digits
// asked. A second 連番 in the same name is plain text.
struct Serial {
  std::string before;
  std::string after;
  int digits;
};
// The planned (filled) last name: the texts around the number are as made,
// the marks of literal braces read.
std::optional<Serial> FindSerial(std::string_view planned);
// One more than the highest number among the names with the serial's text
// around it (whatever the number's digit count), 1 when there is none.
// Numbers past what 64 bits hold less one are not counted.
std::uint64_t NextSerial(const Serial& serial, const std::vector<std::string>& namesInParent);
// The name as made with that number, at least `digits` digits long.
std::string SerialName(const Serial& serial, std::uint64_t number);

// The name with every field in it as the name rule sees it: {連番:N} as its
// first number, any other field as a stand-in the rule accepts; the rest as
// written. The field's own "=", ":" and "|" are no part of the name.
std::string AsChecked(std::string_view planned);

// The Japanese fiscal year, April to March: 2026 from 2026-04-01 to 2027-03-31.
int FiscalYear(Date date);

// The era year of the fiscal year, the era its April 1st is in, but the
// fiscal year 2019 that the state writes 令和元年度: 令和8 from 2026-04-01 to
// 2027-03-31.
std::optional<std::string> FiscalEraYear(Date date);

// The era and its year, its first year written 元: 平成31 on 2019-04-30, 令和元 on
// 2019-05-01. Nothing before 明治.
std::optional<std::string> EraYear(Date date);

}  // namespace name_fields
