#include "EXE/commands/plan_clipboard_commands.h"

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "EXE/commands/list_commands.h"
#include "EXE/commands/paste_batch.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text.h"
#include "platform/path_syntax.h"
#include "platform/plan_type.h"
#include "shared/path_routines.h"

namespace commands {
namespace {

const std::string kPlanType(platform::kPlanMimeType);
// How often the window is told while a paste reads and sorts.
constexpr std::chrono::milliseconds kReportEvery{20};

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

// What the clipboard offers: its plan, or else its text; nothing after a message.
std::optional<ClipboardPlan> TakeClipboard(platform::Clipboard& clipboard, platform::UserDialogs& dialogs) {
  platform::ClipboardRead read = clipboard.GetData(kPlanType);
  const bool planFile = read.status == platform::ClipboardStatus::Ok;
  if (read.status == platform::ClipboardStatus::NoText) read = clipboard.GetText();
  if (read.status == platform::ClipboardStatus::Ok) return ClipboardPlan{std::move(read.text), planFile};
  dialogs.ShowMessage(read.status == platform::ClipboardStatus::NoText ? branchwick_message::kClipboardEmpty
                                                                       : branchwick_message::kClipboardUnreadable);
  return std::nullopt;
}

// Runs `work` beside this thread, reporting to `progress` meanwhile so the
// window paints and answers; at once when there is no progress to tell.
template <typename Work>
auto WhileAnswering(platform::WorkProgress* progress, Work work) -> decltype(work()) {
  if (progress == nullptr) return work();
  auto done = std::async(std::launch::async, std::move(work));
  while (done.wait_for(kReportEvery) != std::future_status::ready) progress->FoldersSoFar(0);
  return done.get();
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

void RunPasteCommand(AppState& state, platform::Clipboard& clipboard, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress) {
  const std::optional<ClipboardPlan> taken = TakeClipboard(clipboard, dialogs);
  if (!taken) return;
  PlanList& plan = state.form.LstFolder;
  const bool selected = SelectedEntryReady(state);
  const std::string under = selected ? plan.TextAt(static_cast<std::size_t>(state.selectedIndex)) : std::string();
  const std::size_t first = selected ? static_cast<std::size_t>(state.selectedIndex) + 1 : 0;
  // The plan is only read meanwhile: until the work window opens no input
  // reaches the window, and once it is open it is modal.
  PasteBatch batch = WhileAnswering(progress, [&] { return BuildPasteBatch(*taken, plan, first, under); });
  // 中止 takes the paste back whole: nothing has changed yet.
  if (progress != nullptr && progress->StopRequested()) return;
  if (batch.failure) {
    dialogs.ShowMessage(*batch.failure);
    return;
  }
  if (!selected) {
    // Entries on top move the rest: nothing stays highlighted.
    plan.Highlight(-1);
    state.selectedIndex = -1;
  }
  // Below the selected entry, every new one sorts after it: its index stays.
  plan.AddSortedBatch(std::move(batch.entries));
  if (!batch.refusedMessage.empty()) dialogs.ShowMessage(batch.refusedMessage);
}

}  // namespace commands
