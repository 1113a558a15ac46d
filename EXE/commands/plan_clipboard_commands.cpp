#include "EXE/commands/plan_clipboard_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EXE/commands/list_commands.h"
#include "EXE/commands/paste_batch.h"
#include "EXE/commands/work_beside.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_operations.h"
#include "EXE/plan/plan_text.h"
#include "platform/path_syntax.h"
#include "platform/plan_type.h"
#include "shared/making/path_routines.h"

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

// What the clipboard offers: its plan, or else its text; nothing after a
// message or a stop. Either gets the bound of a plan file, kept while it
// comes, and the work window is told meanwhile.
std::optional<ClipboardPlan> TakeClipboard(platform::Clipboard& clipboard, platform::UserDialogs& dialogs,
                                           platform::WorkProgress* progress) {
  platform::ClipboardRead read = clipboard.GetBoundedData(kPlanType, plan_file::kMaxFileBytes, progress);
  const bool planFile = read.status == platform::ClipboardStatus::Ok;
  if (read.status == platform::ClipboardStatus::NoText)
    read = clipboard.GetBoundedText(plan_file::kMaxFileBytes, progress);
  switch (read.status) {
    case platform::ClipboardStatus::Ok:
      return ClipboardPlan{std::move(read.text), planFile};
    case platform::ClipboardStatus::Stopped:
      return std::nullopt;
    case platform::ClipboardStatus::TooLarge:
      dialogs.ShowMessage(branchwick_message::kClipboardPlanTooLarge);
      return std::nullopt;
    case platform::ClipboardStatus::NoText:
      dialogs.ShowMessage(branchwick_message::kClipboardEmpty);
      return std::nullopt;
    case platform::ClipboardStatus::NoDisplay:
    case platform::ClipboardStatus::CannotOpen:
      break;
  }
  dialogs.ShowMessage(branchwick_message::kClipboardUnreadable);
  return std::nullopt;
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
  // The toolkit reads the clipboard's text on this thread only. A report
  // first starts the work window's clock, so a long transfer counts toward it.
  if (progress != nullptr) progress->FoldersSoFar(0);
  std::optional<ClipboardPlan> taken = TakeClipboard(clipboard, dialogs, progress);
  if (!taken || (progress != nullptr && progress->StopRequested())) return;
  // The reading needs nothing but the bytes: 中止 lets it go, and the window
  // answers at once while it ends by itself.
  const auto bytes = std::make_shared<const ClipboardPlan>(std::move(*taken));
  std::optional<PasteRead> read =
      RunBesideUntilStopped(progress, [bytes](const WindowThread&) { return ReadPaste(*bytes); });
  if (!read || (progress != nullptr && progress->StopRequested())) return;
  AskToKeepNumbers(*read, dialogs);
  PlanList& plan = state.form.LstFolder;
  const bool selected = SelectedEntryReady(state);
  const auto top = static_cast<std::size_t>(state.selectedIndex);
  const std::string under = selected ? plan.TextAt(top) : std::string();
  // The plan is only read meanwhile: the work window is modal. The placing
  // asks for a stop between entries.
  PasteBatch batch = RunBeside(progress, OnStop::EndsAtNextStep, [&](const WindowThread& window) {
    return PlacePaste(std::move(*read), plan, selected ? top + 1 : 0, under,
                      [&window] { return window.StopRequested(); });
  });
  // 中止 takes the paste back whole: nothing has changed yet.
  if (progress != nullptr && progress->StopRequested()) return;
  if (batch.failure) {
    dialogs.ShowMessage(*batch.failure);
    return;
  }
  if (selected) {
    // Among the entries below the selected one, whatever order a rename left
    // the rest in: its index stays.
    plan.AddSortedBelow(top, plan::SubtreeEnd(plan, top), std::move(batch.entries));
  } else {
    // Entries on top move the rest: nothing stays highlighted.
    plan.Highlight(-1);
    state.selectedIndex = -1;
    plan.AddSortedBatch(std::move(batch.entries));
  }
  if (!batch.refusedMessage.empty()) dialogs.ShowMessage(batch.refusedMessage);
}

}  // namespace commands
