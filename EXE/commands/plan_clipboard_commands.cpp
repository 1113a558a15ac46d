#include "EXE/commands/plan_clipboard_commands.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "EXE/commands/list_commands.h"
#include "EXE/commands/plan_text_reading.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/mime_registration.h"
#include "shared/path_routines.h"
#include "shared/text_order.h"

namespace commands {
namespace {

const std::string kPlanType(platform::kPlanMimeType);

// The selected entry and those below it, renamed to stand on top.
PlanList SelectedSubtree(const AppState& state) {
  const PlanList& plan = state.form.LstFolder;
  const auto selected = static_cast<std::size_t>(state.selectedIndex);
  const std::string& top = plan.TextAt(selected);
  const std::size_t parentLength = top.rfind(platform::kSeparator);
  std::vector<std::string> entries;
  for (std::size_t i = selected; i < plan.Count() && path::IsSameOrBelow(plan.TextAt(i), top); ++i) {
    entries.push_back(plan.TextAt(i).substr(parentLength));
  }
  PlanList subtree;
  subtree.ReplaceRange(0, 0, std::move(entries), plan.MayBeOutOfOrder());
  return subtree;
}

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

// What the clipboard offers, read into entries; nothing after a message.
std::optional<ReadEntries> ReadClipboard(platform::Clipboard& clipboard, platform::UserDialogs& dialogs) {
  const auto unreadable = [&dialogs](platform::ClipboardStatus status) {
    dialogs.ShowMessage(status == platform::ClipboardStatus::NoText ? branchwick_message::kClipboardEmpty
                                                                    : branchwick_message::kClipboardUnreadable);
    return std::nullopt;
  };
  const platform::ClipboardRead plan = clipboard.GetData(kPlanType);
  if (plan.status == platform::ClipboardStatus::Ok) {
    plan_file::ReadPlan read = plan_file::ReadPlanText(plan.text);
    if (read.problem == plan_file::Problem::None) return ReadEntries{std::move(read.entries), {}};
    std::string message = branchwick_message::kClipboardPlanUnreadable;
    if (read.problem == plan_file::Problem::RefusedName) {
      message += platform::kLineBreak;
      message += RefusedLineMessage(read.line);
    }
    dialogs.ShowMessage(message);
    return std::nullopt;
  }
  if (plan.status != platform::ClipboardStatus::NoText) return unreadable(plan.status);
  const platform::ClipboardRead text = clipboard.GetText();
  if (text.status != platform::ClipboardStatus::Ok) return unreadable(text.status);
  plan_text::ReadResult read = plan_text::ReadPlanText(text.text);
  if (read.failed) {
    dialogs.ShowMessage(plan_text::ErrorMessage(read.error));
    return std::nullopt;
  }
  if (read.entries.empty() && read.refused.empty()) {
    dialogs.ShowMessage(branchwick_message::kClipboardEmpty);
    return std::nullopt;
  }
  return ReadEntries{std::move(read.entries), std::move(read.refused)};
}

// The message of what stayed out: the first, then how many more.
std::string RefusedMessage(const std::vector<plan_text::RefusedName>& refused,
                           const std::vector<std::string>& planned) {
  std::string message = !refused.empty()
                            ? RefusedNameMessage(refused.front())
                            : planned.front() + std::string(platform::kLineBreak) + branchwick_message::kAlreadyPlanned;
  if (const std::size_t more = refused.size() + planned.size() - 1; more > 0) {
    message += platform::kLineBreak;
    message += branchwick_message::kMoreRefused + std::to_string(more) + branchwick_message::kMoreRefusedCount;
  }
  return message;
}

}  // namespace

void RunCopyCommand(const AppState& state, platform::Clipboard& clipboard, platform::UserDialogs& dialogs) {
  const bool selected = SelectedEntryReady(state);
  const PlanList subtree = selected ? SelectedSubtree(state) : PlanList();
  const PlanList& copied = selected ? subtree : state.form.LstFolder;
  if (copied.Count() == 0) return;
  const platform::ClipboardStatus status =
      clipboard.SetTextAndData(plan_text::WritePlanText(copied), {kPlanType, plan_file::PlanText(copied)});
  if (status != platform::ClipboardStatus::Ok) dialogs.ShowMessage(branchwick_message::kCopyFailed);
}

void RunPasteCommand(AppState& state, platform::Clipboard& clipboard, platform::UserDialogs& dialogs) {
  std::optional<ReadEntries> read = ReadClipboard(clipboard, dialogs);
  if (!read) return;
  PlanList& plan = state.form.LstFolder;
  const bool selected = SelectedEntryReady(state);
  const std::string under = selected ? plan.TextAt(static_cast<std::size_t>(state.selectedIndex)) : std::string();
  const PlannedNames planned(plan, selected ? static_cast<std::size_t>(state.selectedIndex) + 1 : 0, under);
  // What goes below a name planned already goes below it as it is written
  // there; kept only where the letter case differs.
  std::unordered_map<std::string, std::string> writtenThere;
  std::vector<std::string> batch;
  batch.reserve(read->entries.size());
  std::vector<std::string> alreadyPlanned;
  for (const std::string& entry : read->entries) {
    std::string pasted = under + entry;
    std::string placed = pasted;
    if (!writtenThere.empty()) {
      // Read parents first: a parent written otherwise there is known by now.
      const std::size_t cut = pasted.rfind(platform::kSeparator);
      if (const auto parent = writtenThere.find(pasted.substr(0, cut)); parent != writtenThere.end()) {
        placed = parent->second + pasted.substr(cut);
      }
    }
    const std::optional<std::string_view> there = planned.Find(placed);
    if (!there) {
      if (placed != pasted) writtenThere.emplace(std::move(pasted), placed);
      batch.push_back(std::move(placed));
      continue;
    }
    if (*there != pasted) writtenThere.emplace(std::move(pasted), std::string(*there));
    alreadyPlanned.push_back(std::move(placed));
  }
  if (!selected) {
    // Entries on top move the rest: nothing stays highlighted.
    plan.Highlight(-1);
    state.selectedIndex = -1;
  }
  // Below the selected entry, every new one sorts after it: its index stays.
  plan.AddSortedBatch(std::move(batch));
  if (!read->refused.empty() || !alreadyPlanned.empty()) {
    dialogs.ShowMessage(RefusedMessage(read->refused, alreadyPlanned));
  }
}

}  // namespace commands
