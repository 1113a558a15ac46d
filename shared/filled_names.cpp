#include "shared/filled_names.h"

#include <algorithm>
#include <optional>

#include "platform/path_syntax.h"
#include "shared/folder_name.h"
#include "shared/numbered_names.h"
#include "shared/plan_file_text.h"
#include "shared/shared_messages.h"
#include "shared/text_order.h"

namespace filled_names {

std::string_view AnswerAsMade(std::string_view answer) {
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.remove_suffix(1);
  return answer;
}

namespace {

using Verdict = platform::WordPrompt::Verdict;

// Blank to the eye: spaces, tabs and ideographic spaces only.
bool IsBlankAnswer(std::string_view answer) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  while (!answer.empty()) {
    if (answer.front() == ' ' || answer.front() == '\t') {
      answer.remove_prefix(1);
    } else if (answer.starts_with(kIdeographicSpace)) {
      answer.remove_prefix(kIdeographicSpace.size());
    } else {
      return false;
    }
  }
  return true;
}

std::string WithLineBreak(std::string_view first, std::string_view second) {
  return std::string(first) + std::string(platform::kLineBreak) + std::string(second);
}

// The asked word a refusal sends the user back to: the first of a name, the
// last of an entry (its deepest part, where entries part ways). None when the
// text asks no word.
std::optional<std::size_t> WordIn(std::string_view text, const std::vector<std::string>& words, bool last) {
  name_fields::AskedWords asked;
  asked.CollectFrom(text);
  if (asked.Words().empty()) return std::nullopt;
  const std::string& word = last ? asked.Words().back() : asked.Words().front();
  return static_cast<std::size_t>(std::find(words.begin(), words.end(), word) - words.begin());
}

name_fields::Values ValuesOf(const std::vector<std::string>& words, const std::vector<std::string>& answers,
                             name_fields::Date today) {
  name_fields::Values values{today, {}};
  for (std::size_t i = 0; i < words.size(); ++i) values.words.emplace(words[i], AnswerAsMade(answers[i]));
  return values;
}

// The entry with its fields filled, or nothing when a filled name is refused
// (its message shown, `refused` set to it). Only names that hold a field are
// checked: the others stay as they were planned.
std::optional<std::string> FillEntry(std::string_view entry, const name_fields::Values& values,
                                     platform::UserDialogs& dialogs, std::string_view& refused) {
  std::string filled;
  filled.reserve(entry.size() + 16);
  for (std::size_t start = 0; start <= entry.size();) {
    std::size_t end = entry.find(platform::kSeparator, start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view name = entry.substr(start, end - start);
    if (start != 0) filled += platform::kSeparator;
    if (name_fields::HoldsField(name)) {
      const std::string value = name_fields::Fill(name, values);
      refused = name;
      if (!folder_name::ValidateFolderName(value, dialogs)) return std::nullopt;
      if (value.size() > plan_file::kMaxNameBytes) {
        dialogs.ShowMessage(WithLineBreak(entry, shared_message::kFilledNameTooLong));
        return std::nullopt;
      }
      filled += value;
    } else {
      filled += name;
    }
    start = end + 1;
  }
  return filled;
}

class Filling {
 public:
  Filling(std::size_t count, const EntryAt& entryAt, name_fields::Date today, std::string_view duplicateMessage,
          const std::vector<std::string>& folders)
      : count_(count), entryAt_(entryAt), today_(today), duplicateMessage_(duplicateMessage) {
    for (const std::string& folder : folders) longestFolder_ = std::max(longestFolder_, folder.size());
    name_fields::AskedWords words;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& entry = entryAt(i);
      if (!name_fields::HoldsField(entry)) continue;
      withFields_.push_back(i);
      words.CollectFrom(entry);
    }
    words_ = words.Words();
  }

  bool Empty() const { return withFields_.empty(); }
  const std::vector<std::string>& Words() const { return words_; }

  std::vector<std::string> Preview(const std::vector<std::string>& answers) const {
    const name_fields::Values values = ValuesOf(words_, answers, today_);
    std::vector<std::string> names;
    // Shows whole entries, separators included, and checks nothing: a name that OK would refuse
    // still appears here.
    for (std::size_t i = 0; i < withFields_.size() && names.size() < kPreviewNames; ++i)
      names.push_back(name_fields::Fill(entryAt_(withFields_[i]), values));
    return names;
  }

  Verdict Accept(const std::vector<std::string>& answers, platform::UserDialogs& dialogs) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (!IsBlankAnswer(AnswerAsMade(answers[i]))) continue;
      dialogs.ShowMessage(std::string(shared_message::kAnswerMissingBefore) + words_[i] +
                          shared_message::kAnswerMissingAfter);
      return Verdict::RefusedAt(i);
    }
    const name_fields::Values values = ValuesOf(words_, answers, today_);
    std::vector<FilledEntry> filled;
    filled.reserve(withFields_.size());
    for (std::size_t index : withFields_) {
      const std::string& entry = entryAt_(index);
      std::string_view refused;
      std::optional<std::string> text = FillEntry(entry, values, dialogs, refused);
      if (!text) return Verdict::RefusedAt(WordIn(refused, words_, false));
      // The path the system is handed: the folder, then the entry with its leading separator.
      if (longestFolder_ + text->size() > platform::kPathLimit) {
        dialogs.ShowMessage(WithLineBreak(entry, shared_message::kFilledPathTooLong));
        return Verdict::RefusedAt(WordIn(entry, words_, true));
      }
      filled.push_back({index, std::move(*text)});
    }
    if (const std::optional<std::size_t> twin = FirstMadeEqual(filled)) {
      dialogs.ShowMessage(WithLineBreak(filled[*twin].text, duplicateMessage_));
      return Verdict::RefusedAt(WordIn(entryAt_(filled[*twin].index), words_, true));
    }
    result_ = std::move(filled);
    return true;
  }

  // Moves the result out, so it is meant to be called once, after an accepted OK.
  std::vector<FilledEntry> TakeResult() { return std::move(result_); }

 private:
  // Entries equal before filling stay the plan's own business, as without
  // fields, unless filling made equal byte for byte what was not: no system
  // makes both. The keys are sorted by their hash rather than kept in a map:
  // a million-entry template is checked at every OK. The place in `filled`
  // of the first entry made equal, in plan order.
  std::optional<std::size_t> FirstMadeEqual(const std::vector<FilledEntry>& filled) const {
    struct Key {
      std::size_t hash;
      std::size_t filled;  // its place in `filled`, or kUntouched
      std::size_t entry;   // its index in the plan
    };
    constexpr std::size_t kUntouched = static_cast<std::size_t>(-1);
    const auto hashOf = [](const std::string& text) { return std::hash<std::string>{}(text_order::ToUpperCase(text)); };
    std::vector<Key> keys;
    keys.reserve(count_);
    std::size_t next = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      if (next < filled.size() && filled[next].index == i) {
        keys.push_back({hashOf(filled[next].text), next, i});
        ++next;
      } else {
        keys.push_back({hashOf(entryAt_(i)), kUntouched, i});
      }
    }
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return a.hash != b.hash ? a.hash < b.hash : a.entry < b.entry; });
    const auto textOf = [&](const Key& key) -> const std::string& {
      return key.filled == kUntouched ? entryAt_(key.entry) : filled[key.filled].text;
    };
    // The first filled entry, in plan order, equal to an untouched one or to an earlier filled one.
    std::size_t refused = kUntouched;
    for (std::size_t first = 0; first < keys.size();) {
      std::size_t end = first + 1;
      while (end < keys.size() && keys[end].hash == keys[first].hash) ++end;
      for (std::size_t a = first; a < end; ++a) {
        if (keys[a].filled == kUntouched || (refused != kUntouched && keys[a].filled >= refused)) continue;
        for (std::size_t b = first; b < end; ++b) {
          const bool before = keys[b].filled == kUntouched || keys[b].entry < keys[a].entry;
          if (b == a || !before || !text_order::EqualIgnoringCase(textOf(keys[a]), textOf(keys[b]))) continue;
          if (keys[b].filled != kUntouched &&
              PlansOwnTwins(entryAt_(keys[a].entry), entryAt_(keys[b].entry), textOf(keys[a]) == textOf(keys[b])))
            continue;
          refused = keys[a].filled;
          break;
        }
      }
      first = end;
    }
    if (refused == kUntouched) return std::nullopt;
    return refused;
  }

  // Two filled entries whose likeness the plan held already.
  static bool PlansOwnTwins(const std::string& a, const std::string& b, bool madeAlike) {
    if (a == b) return true;
    return !madeAlike && text_order::EqualIgnoringCase(a, b);
  }

  std::size_t count_;
  const EntryAt& entryAt_;
  name_fields::Date today_;
  std::string_view duplicateMessage_;
  std::size_t longestFolder_ = 0;
  std::vector<std::size_t> withFields_;
  std::vector<std::string> words_;
  std::vector<FilledEntry> result_;
};

}  // namespace

std::optional<std::vector<FilledEntry>> FillEntries(std::size_t count, const EntryAt& entryAt,
                                                    const FieldInputs& inputs, std::string_view duplicateMessage,
                                                    const std::vector<std::string>& folders, TakenName taken) {
  Filling filling(count, entryAt, inputs.today, duplicateMessage, folders);
  if (filling.Empty()) return std::vector<FilledEntry>{};
  platform::WordPrompt::Request request;
  request.words = filling.Words();
  request.preview = [&](const std::vector<std::string>& answers) { return filling.Preview(answers); };
  request.accept = [&](const std::vector<std::string>& answers, platform::UserDialogs& dialogs) {
    return filling.Accept(answers, dialogs);
  };
  request.folders = folders;
  if (taken == TakenName::Numbered && !folders.empty()) {
    request.madeNames = [target = folders.front()](std::vector<std::string> names) {
      return numbered_names::NumberedUnder(target, std::move(names));
    };
  }
  if (!inputs.prompt.AskWords(request)) return std::nullopt;
  return filling.TakeResult();
}

}  // namespace filled_names
