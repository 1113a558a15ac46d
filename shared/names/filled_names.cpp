#include "shared/names/filled_names.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/path_syntax.h"
#include "shared/names/folder_name.h"
#include "shared/names/numbered_names.h"
#include "shared/names/optional_parts.h"
#include "shared/names/plan_file_text.h"
#include "shared/names/remembered_answers.h"
#include "shared/names/text_order.h"
#include "shared/shared_messages.h"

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

// A filled name (a planned text) as the rule and the length see it: 連番 with its first number.
std::string AsFirstMade(const std::string& filled) {
  if (const std::optional<name_fields::Serial> serial = name_fields::FindSerial(filled))
    return name_fields::SerialName(*serial, 1);
  return name_fields::AsMade(filled);
}

// The entry with its fields filled, still a planned text, or nothing when a
// filled name is refused (its message shown, `refused` set to it). Only names
// that hold a field are checked: the others stay as they were planned. The
// target's own name is one the system holds already: the rule sees a stand-in
// for it.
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
      const std::string value = name_fields::FillKeepingMarks(name, values);
      const std::string made = AsFirstMade(value);
      refused = name;
      std::string checked = made;
      if (!values.targetName.empty() && name_fields::HoldsTargetName(name)) {
        name_fields::Values standIn = values;
        standIn.targetName = "0";
        checked = AsFirstMade(name_fields::FillKeepingMarks(name, standIn));
      }
      if (!folder_name::ValidateFolderName(checked, dialogs, folder_name::NameRule::Made)) return std::nullopt;
      if (made.size() > plan_file::kMaxNameBytes) {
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

// The name a target gives {対象フォルダ名}: its last part.
std::string TargetNameOf(std::string_view folder) { return std::string(platform::LastComponent(folder)); }

class Filling {
 public:
  Filling(std::size_t count, const EntryAt& entryAt, const FieldInputs& inputs, std::string_view duplicateMessage,
          const std::vector<std::string>& folders)
      : count_(count),
        entryAt_(entryAt),
        today_(inputs.today),
        userName_(inputs.userName),
        duplicateMessage_(duplicateMessage),
        folders_(folders) {
    for (const std::string& folder : folders) longestFolder_ = std::max(longestFolder_, folder.size());
    name_fields::AskedWords words;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& entry = entryAt(i);
      if (!name_fields::HoldsField(entry)) continue;
      withFields_.push_back(i);
      words.CollectFrom(entry);
      perFolder_ = perFolder_ || name_fields::HoldsTargetName(entry);
    }
    words_ = words.Words();
    questions_ = words.Questions();
    perFolder_ = perFolder_ && !folders.empty();
  }

  bool Empty() const { return withFields_.empty(); }
  const std::vector<std::string>& Words() const { return words_; }
  const std::vector<name_fields::AskedWords::Question>& Questions() const { return questions_; }

  // The first folder's names.
  std::vector<std::string> Preview(const std::vector<std::string>& answers) const {
    const name_fields::Values values = ValuesFor(answers, 0);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < withFields_.size() && names.size() < kPreviewNames; ++i)
      // As made, a serial shown as written: its number is found only when its folder is made.
      names.push_back(name_fields::AsMade(name_fields::FillKeepingMarks(entryAt_(withFields_[i]), values)));
    return names;
  }

  Verdict Accept(const std::vector<std::string>& answers, platform::UserDialogs& dialogs) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const std::string_view answer = AnswerAsMade(answers[i]);
      if (IsBlankAnswer(answer)) {
        dialogs.ShowMessage(std::string(shared_message::kAnswerMissingBefore) + words_[i] +
                            shared_message::kAnswerMissingAfter);
        return Verdict::RefusedAt(i);
      }
      const name_fields::AskedWords::Question& question = questions_[i];
      if (!question.typedAllowed &&
          std::find(question.choices.begin(), question.choices.end(), answer) == question.choices.end()) {
        dialogs.ShowMessage(std::string(shared_message::kAnswerMissingBefore) + words_[i] +
                            shared_message::kAnswerNotAChoiceAfter);
        return Verdict::RefusedAt(i);
      }
    }
    std::vector<std::vector<FilledEntry>> results;
    // Every folder is checked before anything is made under any of them.
    const std::size_t folders = perFolder_ ? folders_.size() : 1;
    for (std::size_t folder = 0; folder < folders; ++folder) {
      std::optional<std::vector<FilledEntry>> filled = FillFor(answers, folder, dialogs);
      if (!filled) return Verdict::RefusedAt(refusedWord_);
      results.push_back(std::move(*filled));
    }
    results_ = std::move(results);
    return true;
  }

  std::vector<std::vector<FilledEntry>> TakeResults() { return std::move(results_); }

  // An entry's last name as the first folder takes it, without the mark of an optional part.
  std::string PartName(std::size_t entry, const std::vector<std::string>& answers) const {
    const std::string& text = entryAt_(entry);
    const std::size_t cut = text.rfind(platform::kSeparator);
    const std::string_view last =
        cut == std::string::npos ? std::string_view(text) : std::string_view(text).substr(cut + 1);
    std::vector<std::string> given = answers;
    given.resize(words_.size());
    // The mark is read before filling: a "?" an answer or a found name ends with is the name's own.
    return name_fields::Fill(optional_parts::AsMade(last), ValuesFor(given, 0));
  }

  bool PerFolder() const { return perFolder_; }

 private:
  name_fields::Values ValuesFor(const std::vector<std::string>& answers, std::size_t folder) const {
    name_fields::Values values = ValuesOf(words_, answers, today_);
    values.userName = userName_;
    if (folder < folders_.size()) values.targetName = TargetNameOf(folders_[folder]);
    return values;
  }

  // The entries filled for one folder, each checked, and the clash among
  // them; a refusal names the folder when each folder fills its own names.
  std::optional<std::vector<FilledEntry>> FillFor(const std::vector<std::string>& answers, std::size_t folder,
                                                  platform::UserDialogs& dialogs) {
    const name_fields::Values values = ValuesFor(answers, folder);
    const auto withFolder = [&](std::string text) {
      if (perFolder_) text += std::string(platform::kLineBreak) + folders_[folder];
      return text;
    };
    std::vector<FilledEntry> filled;
    filled.reserve(withFields_.size());
    for (std::size_t index : withFields_) {
      const std::string& entry = entryAt_(index);
      // The root has no name to give.
      if (perFolder_ && values.targetName.empty() && name_fields::HoldsTargetName(entry)) {
        dialogs.ShowMessage(withFolder(WithLineBreak(entry, shared_message::kEmptyName)));
        refusedWord_ = std::nullopt;
        return std::nullopt;
      }
      std::string_view refused;
      std::optional<std::string> text = FillEntry(entry, values, dialogs, refused);
      if (!text) {
        refusedWord_ = WordIn(refused, words_, false);
        return std::nullopt;
      }
      // The path the system is handed: the folder, then the entry with its leading separator.
      const std::size_t folderSize = perFolder_ ? folders_[folder].size() : longestFolder_;
      if (folderSize + text->size() > platform::kPathLimit) {
        dialogs.ShowMessage(withFolder(WithLineBreak(entry, shared_message::kFilledPathTooLong)));
        refusedWord_ = WordIn(entry, words_, true);
        return std::nullopt;
      }
      filled.push_back({index, std::move(*text)});
    }
    if (const std::optional<std::size_t> twin = FirstMadeEqual(filled)) {
      dialogs.ShowMessage(
          withFolder(WithLineBreak(name_fields::AsMadeButSerials(filled[*twin].text), duplicateMessage_)));
      refusedWord_ = WordIn(entryAt_(filled[*twin].index), words_, true);
      return std::nullopt;
    }
    return filled;
  }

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
  std::string userName_;
  std::string_view duplicateMessage_;
  const std::vector<std::string>& folders_;
  std::size_t longestFolder_ = 0;
  bool perFolder_ = false;
  std::vector<std::size_t> withFields_;
  std::vector<std::string> words_;
  std::vector<name_fields::AskedWords::Question> questions_;
  std::optional<std::size_t> refusedWord_;
  std::vector<std::vector<FilledEntry>> results_;
};

}  // namespace

std::optional<std::vector<std::vector<FilledEntry>>> FillEntriesPerFolder(std::size_t count, const EntryAt& entryAt,
                                                                          const FieldInputs& inputs,
                                                                          std::string_view duplicateMessage,
                                                                          const std::vector<std::string>& folders,
                                                                          TakenName taken, std::vector<bool>* made) {
  Filling filling(count, entryAt, inputs, duplicateMessage, folders);
  // Optional parts open the form as fields do, so that they can be chosen.
  if (filling.Empty() && (made == nullptr || !optional_parts::AnyOptional(count, entryAt)))
    return std::vector<std::vector<FilledEntry>>{};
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
  std::shared_ptr<platform::WordPrompt::Parts> parts;
  std::vector<bool> ticked;
  if (made != nullptr) {
    parts = std::make_shared<platform::WordPrompt::Parts>(optional_parts::TreeOf(count, entryAt));
    ticked = parts->ticked;
    request.parts = parts;
    request.partName = [&](std::size_t entry, const std::vector<std::string>& answers) {
      return filling.PartName(entry, answers);
    };
    request.chosen = [&](const std::vector<bool>& chosen) { ticked = chosen; };
  }
  // The answers given last for this template start the boxes, and these become them.
  remembered_answers::Store remembered;
  if (inputs.memory != nullptr) remembered = inputs.memory->Recall();
  request.offers = remembered_answers::Offers(filling.Questions(), remembered, inputs.templateKey);
  const std::optional<std::vector<std::string>> answers = inputs.prompt.AskWords(request);
  if (!answers) return std::nullopt;
  if (inputs.memory != nullptr) {
    std::vector<std::string> given;
    for (const std::string& answer : *answers) given.emplace_back(AnswerAsMade(answer));
    remembered_answers::Remember(remembered, inputs.templateKey, filling.Words(), given);
    inputs.memory->Keep(remembered);
  }
  if (made != nullptr) *made = optional_parts::MadeEntries(*parts, ticked);
  std::vector<std::vector<FilledEntry>> results = filling.TakeResults();
  // One fill serves every folder when no name holds the folder's own.
  if (!filling.PerFolder()) results.resize(std::max<std::size_t>(folders.size(), 1), results.front());
  return results;
}

std::optional<std::vector<FilledEntry>> FillEntries(std::size_t count, const EntryAt& entryAt,
                                                    const FieldInputs& inputs, std::string_view duplicateMessage,
                                                    const std::vector<std::string>& folders, TakenName taken,
                                                    std::vector<bool>* made) {
  std::optional<std::vector<std::vector<FilledEntry>>> filled =
      FillEntriesPerFolder(count, entryAt, inputs, duplicateMessage, folders, taken, made);
  if (!filled) return std::nullopt;
  if (filled->empty()) return std::vector<FilledEntry>{};
  return std::move(filled->front());
}

}  // namespace filled_names
