#include "shared/filled_names.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/path_syntax.h"
#include "shared/folder_name.h"
#include "shared/shared_messages.h"
#include "shared/text_order.h"

namespace filled_names {
namespace {

name_fields::Values ValuesOf(const std::vector<std::string>& words, const std::vector<std::string>& answers,
                             name_fields::Date today) {
  name_fields::Values values{today, {}};
  for (std::size_t i = 0; i < words.size(); ++i) values.words.emplace(words[i], answers[i]);
  return values;
}

// The entry with its fields filled, or nothing when a filled name is refused
// (its message shown). Only names that hold a field are checked: the others
// stay as they were planned.
std::optional<std::string> FillEntry(std::string_view entry, const name_fields::Values& values,
                                     platform::UserDialogs& dialogs) {
  std::string filled;
  filled.reserve(entry.size() + 16);
  for (std::size_t start = 0; start <= entry.size();) {
    std::size_t end = entry.find(platform::kSeparator, start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view name = entry.substr(start, end - start);
    if (start != 0) filled += platform::kSeparator;
    if (name_fields::HoldsField(name)) {
      const std::string value = name_fields::Fill(name, values);
      if (value.empty()) {
        dialogs.ShowMessage(std::string(entry) + std::string(platform::kLineBreak) + shared_message::kEmptyName);
        return std::nullopt;
      }
      if (!folder_name::ValidateFolderName(value, dialogs)) return std::nullopt;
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
  Filling(std::size_t count, const EntryAt& entryAt, name_fields::Date today, std::string_view duplicateMessage)
      : count_(count), entryAt_(entryAt), today_(today), duplicateMessage_(duplicateMessage) {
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
    for (std::size_t i = 0; i < withFields_.size() && names.size() < kPreviewNames; ++i)
      names.push_back(name_fields::Fill(entryAt_(withFields_[i]), values));
    return names;
  }

  bool Accept(const std::vector<std::string>& answers, platform::UserDialogs& dialogs) {
    const name_fields::Values values = ValuesOf(words_, answers, today_);
    std::vector<FilledEntry> filled;
    filled.reserve(withFields_.size());
    for (std::size_t index : withFields_) {
      std::optional<std::string> text = FillEntry(entryAt_(index), values, dialogs);
      if (!text) return false;
      filled.push_back({index, std::move(*text)});
    }
    if (!NoneMadeEqual(filled, dialogs)) return false;
    result_ = std::move(filled);
    return true;
  }

  std::vector<FilledEntry> TakeResult() { return std::move(result_); }

 private:
  // Entries equal before filling stay the plan's own business, as without fields.
  bool NoneMadeEqual(const std::vector<FilledEntry>& filled, platform::UserDialogs& dialogs) const {
    std::unordered_set<std::string> untouched;
    if (filled.size() < count_) {
      untouched.reserve(count_ - filled.size());
      std::size_t next = 0;
      for (std::size_t i = 0; i < count_; ++i) {
        if (next < filled.size() && filled[next].index == i) {
          ++next;
          continue;
        }
        untouched.insert(text_order::ToUpperCase(entryAt_(i)));
      }
    }
    std::unordered_map<std::string, std::size_t> seen;  // a filled key, the first filled entry with it
    seen.reserve(filled.size());
    for (std::size_t i = 0; i < filled.size(); ++i) {
      std::string key = text_order::ToUpperCase(filled[i].text);
      bool equal = untouched.contains(key);
      if (!equal) {
        const auto [at, added] = seen.emplace(std::move(key), i);
        equal = !added && !text_order::EqualIgnoringCase(entryAt_(filled[at->second].index), entryAt_(filled[i].index));
      }
      if (equal) {
        dialogs.ShowMessage(filled[i].text + std::string(platform::kLineBreak) + std::string(duplicateMessage_));
        return false;
      }
    }
    return true;
  }

  std::size_t count_;
  const EntryAt& entryAt_;
  name_fields::Date today_;
  std::string_view duplicateMessage_;
  std::vector<std::size_t> withFields_;
  std::vector<std::string> words_;
  std::vector<FilledEntry> result_;
};

}  // namespace

std::optional<std::vector<FilledEntry>> FillEntries(std::size_t count, const EntryAt& entryAt,
                                                    const FieldInputs& inputs, std::string_view duplicateMessage) {
  Filling filling(count, entryAt, inputs.today, duplicateMessage);
  if (filling.Empty()) return std::vector<FilledEntry>{};
  platform::WordPrompt::Request request;
  request.words = filling.Words();
  request.preview = [&](const std::vector<std::string>& answers) { return filling.Preview(answers); };
  request.accept = [&](const std::vector<std::string>& answers, platform::UserDialogs& dialogs) {
    return filling.Accept(answers, dialogs);
  };
  if (!inputs.prompt.AskWords(request)) return std::nullopt;
  return filling.TakeResult();
}

}  // namespace filled_names
