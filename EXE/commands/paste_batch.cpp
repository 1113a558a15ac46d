#include "EXE/commands/paste_batch.h"

#include <string_view>
#include <unordered_map>

#include "EXE/commands/plan_text_reading.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text.h"
#include "platform/path_syntax.h"
#include "platform/user_dialogs.h"
#include "shared/making/path_routines.h"
#include "shared/names/plan_order.h"
#include "shared/names/text_order.h"

namespace commands {
namespace {

// The entries of the plan that a paste below `under` could meet, compared as
// the rename compares them: ignoring letter case. A paste into an empty plan
// or below a leaf meets none and costs nothing here.
class PlannedNames {
 public:
  PlannedNames(const PlanList& plan, std::size_t first, const std::string& under) {
    for (std::size_t i = first; i < plan.Count() && (under.empty() || path::IsSameOrBelow(plan.TextAt(i), under));
         ++i) {
      byKey_.emplace(text_order::ToUpperCase(plan.TextAt(i)), plan.TextAt(i));
    }
  }

  // The planned entry equal to `entry` but for letter case.
  std::optional<std::string_view> Find(const std::string& entry) const {
    if (byKey_.empty()) return std::nullopt;
    const auto found = byKey_.find(text_order::ToUpperCase(entry));
    if (found == byKey_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::unordered_map<std::string, std::string_view> byKey_;
};

// The message of what stayed out: the first, then how many more.
std::string RefusedMessage(const std::vector<plan_text::RefusedName>& refused,
                           const std::vector<std::string>& planned) {
  if (refused.empty() && planned.empty()) return {};
  std::string message = !refused.empty()
                            ? RefusedNameMessage(refused.front())
                            : planned.front() + std::string(platform::kLineBreak) + branchwick_message::kAlreadyPlanned;
  if (const std::size_t more = refused.size() + planned.size() - 1; more > 0) {
    message += platform::kLineBreak;
    message += branchwick_message::kMoreRefused + std::to_string(more) + branchwick_message::kMoreRefusedCount;
  }
  return message;
}

// A numbered list is read both ways, beside the window thread, so that the
// question after it only picks one.
PasteRead ReadPastedText(std::string_view text, plan_text::Numbers numbers) {
  plan_text::ReadResult read = plan_text::ReadPlanText(text, numbers);
  if (read.failed) return {plan_text::ErrorMessage(read.error), {}, {}};
  if (read.entries.empty() && read.refused.empty()) return {branchwick_message::kClipboardEmpty, {}, {}};
  PasteRead pasted{std::nullopt, {std::move(read.entries), std::move(read.refused)}, {}};
  if (read.numbered && numbers == plan_text::Numbers::Dropped) {
    pasted.withNumbers = std::make_unique<PasteRead>(ReadPastedText(text, plan_text::Numbers::KeptAsPrefix));
  }
  return pasted;
}

}  // namespace

PasteRead ReadPaste(const ClipboardPlan& clipboard) {
  if (clipboard.planFile) {
    plan_file::ReadPlan read = plan_file::ReadPlanFileText(clipboard.bytes);
    if (read.problem == plan_file::Problem::None) return {std::nullopt, {std::move(read.entries), {}}, {}};
    std::string message = branchwick_message::kClipboardPlanUnreadable;
    if (read.problem == plan_file::Problem::RefusedName) {
      message += platform::kLineBreak;
      message += RefusedLineMessage(read.line, read.refusal);
    }
    return {std::move(message), {}, {}};
  }
  return ReadPastedText(clipboard.bytes, plan_text::Numbers::Dropped);
}

void AskToKeepNumbers(PasteRead& read, platform::UserDialogs& dialogs) {
  if (!read.withNumbers) return;
  std::unique_ptr<PasteRead> withNumbers = std::move(read.withNumbers);
  if (dialogs.AskYesNo(branchwick_message::kAskKeepListNumbers) == platform::Answer::Yes) {
    read = std::move(*withNumbers);
  }
}

PasteBatch PlacePaste(PasteRead read, const PlanList& plan, std::size_t first, const std::string& under,
                      const std::function<bool()>& stopped) {
  if (read.failure) return {std::move(read.failure), {}, {}};
  const PlannedNames planned(plan, first, under);
  // Kept only where the letter case differs from the pasted text.
  std::unordered_map<std::string, std::string> writtenThere;
  PasteBatch batch;
  batch.entries.reserve(read.read.entries.size());
  std::vector<std::string> alreadyPlanned;
  for (std::string& entry : read.read.entries) {
    if (stopped()) return batch;
    // The read entries are not needed again: a paste of a million lines
    // moves them rather than copying each twice.
    std::string pasted = under.empty() ? std::move(entry) : under + entry;
    std::optional<std::string> respelled;
    if (!writtenThere.empty()) {
      // Read parents first: a parent written otherwise there is known by now.
      const std::size_t cut = pasted.rfind(platform::kSeparator);
      if (const auto parent = writtenThere.find(pasted.substr(0, cut)); parent != writtenThere.end()) {
        respelled = parent->second + pasted.substr(cut);
      }
    }
    const std::optional<std::string_view> there = planned.Find(respelled ? *respelled : pasted);
    if (!there) {
      if (respelled && *respelled != pasted) {
        writtenThere.emplace(std::move(pasted), *respelled);
        batch.entries.push_back(std::move(*respelled));
      } else {
        batch.entries.push_back(std::move(pasted));
      }
      continue;
    }
    std::string placed = respelled ? std::move(*respelled) : pasted;
    if (*there != pasted) writtenThere.emplace(std::move(pasted), std::string(*there));
    alreadyPlanned.push_back(std::move(placed));
  }
  // Sorted here, so the window thread only merges.
  plan_order::StableSort(batch.entries);
  batch.refusedMessage = RefusedMessage(read.read.refused, alreadyPlanned);
  return batch;
}

}  // namespace commands
