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
namespace name_fields {

using Date = std::chrono::year_month_day;

// Every field a name can hold, but the asked word, which is "{=" + word + "}".
inline constexpr std::string_view kDateFields[] = {"{yyyy}", "{yy}", "{mm}", "{dd}", "{date}", "{年度}", "{和暦}"};

bool HoldsField(std::string_view text);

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
