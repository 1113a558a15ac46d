#include "EXE/plan/plan_text.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text_parts.h"
#include "platform/path_syntax.h"
#include "platform/user_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "shared/names/folder_name.h"
#include "shared/names/shortened_entry.h"
#include "shared/names/spaces.h"
#include "shared/shared_messages.h"

namespace plan_text {
namespace {

// Which reader a text needs; a text that mixes paths with an outline is none.
LinesRead ReadLines(const std::vector<TextLine>& lines, Numbers numbers) {
  for (const TextLine& line : lines) {
    if (!IsPlainText(line.text)) return Unreadable(line.number, Problem::NotAPlan);
  }
  for (const TextLine& line : lines) {
    if (IsSpreadsheetRow(line.text)) return ReadSpreadsheet(lines);
  }
  for (const TextLine& line : lines) {
    if (IsTreeLine(line.text)) return ReadTree(lines);
  }
  const std::vector<std::size_t> headings = ListHeadings(lines);
  const TextLine* firstPath = nullptr;
  const TextLine* firstOutline = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    const bool outline = headings[i] != 0 || IsOutlineLine(line.text);
    const TextLine*& first = outline ? firstOutline : firstPath;
    if (first == nullptr && (outline || HoldsSeparator(line.text))) first = &line;
    if (firstPath != nullptr && firstOutline != nullptr) {
      return Unreadable(std::max(firstPath->number, firstOutline->number), Problem::MixedFormats);
    }
  }
  return firstPath != nullptr ? ReadPaths(lines) : ReadIndented(lines, headings, numbers);
}

// The first line whose name or path is longer than the system takes, checked
// before any entry is made: a line a whole text deep would otherwise become
// as many entries, each as long as the line.
std::optional<TextError> TooLong(const LinesRead& read) {
  for (const EntryLine& line : read.lines) {
    std::size_t size = 0;
    for (std::size_t k = line.first; k < line.first + line.count; ++k) {
      const std::string_view name = read.names[k];
      const std::size_t nameSize =
          name.size() > plan_file::kMaxNameBytes ? folder_list_text::DecodedSize(name) : name.size();
      if (nameSize > plan_file::kMaxNameBytes) return TextError{line.number, Problem::NameTooLong, {}};
      size += 1 + nameSize;
    }
    // Escapes make a line longer than the path it names: past the limit as
    // written, the names count as they are made.
    if (size > platform::kPathLimit) {
      std::size_t made = 0;
      for (std::size_t k = line.first; k < line.first + line.count; ++k)
        made += 1 + folder_list_text::DecodedSize(read.names[k]);
      if (made > platform::kPathLimit) return TextError{line.number, Problem::EntryTooLong, {}};
    }
  }
  return std::nullopt;
}

// The planned entries, found by their hash in one flat table: a million
// lines each look up their entry, and a table of nodes would spend the time
// in cache misses.
class PlannedEntries {
 public:
  explicit PlannedEntries(std::size_t expected) {
    std::size_t capacity = 1024;
    while (capacity < 2 * expected) capacity *= 2;
    slots_.assign(capacity, Slot{});
  }

  bool Contains(std::string_view entry, std::size_t hash) const {
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.index == kEmpty) return false;
      if (slot.hash == hash && entries_[slot.index] == entry) return true;
    }
  }

  // An entry not planned yet.
  void Add(std::string entry, std::size_t hash) {
    if (2 * (entries_.size() + 1) > slots_.size()) Grow();
    Place({hash, entries_.size()});
    entries_.push_back(std::move(entry));
  }

  std::vector<std::string> Take() { return std::move(entries_); }

 private:
  static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
  struct Slot {
    std::size_t hash = 0;
    std::size_t index = kEmpty;
  };

  void Place(Slot slot) {
    std::size_t at = slot.hash & (slots_.size() - 1);
    while (slots_[at].index != kEmpty) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    std::swap(old, slots_);
    for (const Slot& slot : old) {
      if (slot.index != kEmpty) Place(slot);
    }
  }

  std::vector<std::string> entries_;
  std::vector<Slot> slots_;
};

// Each line's entry and the parents it lacks, once each; a refused name
// leaves out its entry and every entry below it. Lines mostly follow each
// other, so the names a line shares with the line before are known already.
void AddEntries(const LinesRead& read, ReadResult& result) {
  PlannedEntries planned(read.lines.size());
  std::unordered_set<std::string> refused;
  std::string entry;
  std::vector<std::size_t> ends;  // where each name of `entry` ends
  const EntryLine* previous = nullptr;
  std::size_t previousKnown = 0;  // its leading names planned
  std::optional<std::size_t> previousRefused;
  for (const EntryLine& line : read.lines) {
    std::size_t common = 0;
    if (previous != nullptr) {
      while (common < line.count && common < previous->count &&
             read.names[line.first + common] == read.names[previous->first + common])
        ++common;
    }
    std::size_t known = std::min(common, previousKnown);
    std::optional<std::size_t> refusedAt;
    if (previousRefused && *previousRefused < common) refusedAt = previousRefused;
    if (!refusedAt) {
      entry.resize(known == 0 ? 0 : ends[known - 1]);
      ends.resize(line.count);
      for (std::size_t k = known; k < line.count; ++k) {
        const std::string_view name = read.names[line.first + k];
        // A name with escapes reads as a plan file reads it: the rule sees it as written.
        const bool escaped = name.find('%') != std::string_view::npos;
        const std::optional<std::string> unescaped = escaped ? plan_file::ReadName(name) : std::nullopt;
        const bool accepted =
            escaped ? unescaped.has_value()
                    : !spaces::IsBlank(name) && folder_name::IsAcceptedName(name, folder_name::NameRule::Planned);
        entry += platform::kSeparator;
        entry += unescaped ? std::string_view(*unescaped) : name;
        ends[k] = entry.size();
        const std::size_t hash = std::hash<std::string_view>{}(entry);
        if (!planned.Contains(entry, hash)) {
          if (refused.contains(entry)) {
            refusedAt = k;
            break;
          }
          if (!accepted) {
            result.refused.push_back({line.number, std::string(name)});
            refused.insert(entry);
            refusedAt = k;
            break;
          }
          planned.Add(entry, hash);
        }
        known = k + 1;
      }
    }
    previous = &line;
    previousKnown = known;
    previousRefused = refusedAt;
  }
  result.entries = planned.Take();
}

// The line as a box can show it.
std::string QuotedLine(const std::vector<TextLine>& lines, std::size_t number) {
  const auto line = std::lower_bound(lines.begin(), lines.end(), number,
                                     [](const TextLine& l, std::size_t n) { return l.number < n; });
  if (line == lines.end() || line->number != number) return {};
  if (IsPlainText(line->text)) return shortened_entry::ShortenedEntry(line->text);
  std::string escaped;
  folder_list_text::AppendEscaped(escaped, line->text);
  return shortened_entry::ShortenedEntry(escaped);
}

const char* ProblemText(Problem problem) {
  switch (problem) {
    case Problem::NotAPlan:
      return branchwick_message::kTextNotAPlan;
    case Problem::MixedFormats:
      return branchwick_message::kTextMixedFormats;
    case Problem::MixedRoots:
      return branchwick_message::kTextMixedRoots;
    case Problem::SkipsALevel:
      return branchwick_message::kTextSkipsALevel;
    case Problem::MixedIndentation:
      return branchwick_message::kTextMixedIndentation;
    case Problem::UnreadableIndent:
      return branchwick_message::kTextUnreadableIndent;
    case Problem::NoNameAbove:
      return branchwick_message::kTextNoNameAbove;
    case Problem::NameTooLong:
      return shared_message::kFilledNameTooLong;
    case Problem::EntryTooLong:
      return shared_message::kFilledPathTooLong;
  }
  return branchwick_message::kTextNotAPlan;
}

}  // namespace

ReadResult ReadPlanText(std::string_view text, Numbers numbers) {
  ReadResult result;
  const std::vector<TextLine> lines = SplitLines(text);
  if (lines.empty()) return result;
  const LinesRead read = ReadLines(lines, numbers);
  const std::optional<TextError> error = read.error ? read.error : TooLong(read);
  if (error) {
    result.failed = true;
    result.error = *error;
    result.error.text = QuotedLine(lines, error->line);
    return result;
  }
  result.numbered = read.numbered;
  AddEntries(read, result);
  return result;
}

std::string ErrorMessage(const TextError& error) {
  const std::string lineBreak(platform::kLineBreak);
  return std::to_string(error.line) + branchwick_message::kLineNumber + lineBreak + branchwick_message::kNameOpens +
         error.text + branchwick_message::kNameCloses + lineBreak + ProblemText(error.problem);
}

std::string RefusalText(const RefusedName& refused) {
  if (spaces::IsBlank(refused.name)) return shared_message::kEmptyName;
  return refused.name + std::string(platform::kLineBreak) + folder_name::FolderNameMessage();
}

std::string WritePlanText(const PlanList& plan) {
  std::string text;
  for (std::size_t i = 0; i < plan.Count(); ++i) {
    const std::string_view entry = plan.TextAt(i);
    const std::size_t cut = entry.rfind(platform::kSeparator);
    // An entry's level is the number of separators before its name.
    for (std::size_t at = entry.find(platform::kSeparator, 1); at != std::string_view::npos && at <= cut;
         at = entry.find(platform::kSeparator, at + 1))
      text += '\t';
    text += EscapeName(cut == std::string_view::npos ? entry : entry.substr(cut + 1));
    text += '\n';
  }
  // A first name that opens with U+FEFF would be read as the text's mark and
  // lost: a mark of the text's own goes before it.
  if (text.starts_with(kByteOrderMark)) text.insert(0, kByteOrderMark);
  return text;
}

}  // namespace plan_text
