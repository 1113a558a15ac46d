#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Fields in planned names that stand for their value at the moment of
// creation: {yyyy} {yy} {mm} {dd} {date} {年度} {和暦}, and {=word}, a word
// asked of the user. Any other braces are part of the name.
//
// A name found on disk is no template: its braces are literal. A planned text
// marks a literal "{" with a "\" before it; the run of backslashes before any
// "{" is doubled, plus one for a literal brace, so every name reads back byte
// for byte (the name rule keeps "\" out of typed names). Backslashes before
// anything else are as they are.
namespace name_fields {

using Date = std::chrono::year_month_day;

// Every field a name can hold, but the asked word, which is "{=" + word + "}".
inline constexpr std::string_view kDateFields[] = {"{yyyy}", "{yy}", "{mm}", "{dd}", "{date}", "{年度}", "{和暦}"};

bool HoldsField(std::string_view text);

// The planned text of a name taken as it is, every brace literal.
std::string Literal(std::string_view name);
void AppendLiteral(std::string& text, std::string_view name);

// Appends a brace that may open a field to a planned text.
void AppendFieldBrace(std::string& text);

// The text marks a literal brace: it is made otherwise than written.
bool HoldsLiteralBrace(std::string_view text);

// The text as it is made when no field is left in it: the marks of literal braces read.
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
class AskedWords {
 public:
  void CollectFrom(std::string_view text);
  const std::vector<std::string>& Words() const { return words_; }

 private:
  std::vector<std::string> words_;
  std::unordered_set<std::string> seen_;
};

// What the fields are filled with: the day of creation and the answers to the asked words.
struct Values {
  Date date;
  std::map<std::string, std::string, std::less<>> words;
};

// The text with every field replaced by its value; a word without an answer stays as written.
std::string Fill(std::string_view text, const Values& values);

// The Japanese fiscal year, April to March: 2026 from 2026-04-01 to 2027-03-31.
int FiscalYear(Date date);

// The era and its year, its first year written 元: 平成31 on 2019-04-30, 令和元 on
// 2019-05-01. Nothing before 明治.
std::optional<std::string> EraYear(Date date);

}  // namespace name_fields
