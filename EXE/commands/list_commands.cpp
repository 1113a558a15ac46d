/*
 * Carries out the list's commands on the entry that selectedIndex names. Clicks feed that index
 * from the list's highlight, and the commands that need an entry first check that the two still
 * agree. Commands that add or rename open a modal dialog on a session and go on to plan::BuildPlan
 * only if the session comes back accepted.
 */
#include "EXE/commands/list_commands.h"

#include "EXE/plan/plan_operations.h"

namespace commands {

bool SelectedEntryReady(const AppState& state) {
  const PlanList& plan = state.form.LstFolder;
  // With three entries, index 2 passes if 2 is also highlighted; once the plan shrinks to two
  // entries, 2 < 2 fails and a stale index is refused.
  return state.selectedIndex != -1 && plan.Count() > 0 &&
         static_cast<std::size_t>(state.selectedIndex) < plan.Count() && plan.HighlightedIndex() == state.selectedIndex;
}

void ClickPlanList(AppState& state) {
  const int highlighted = state.form.LstFolder.HighlightedIndex();
  // Losing the highlight keeps the old index, which SelectedEntryReady then refuses because it no
  // longer matches.
  if (highlighted != -1) state.selectedIndex = highlighted;
}

void RunNewCommand(AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows,
                   platform::WorkProgress* progress) {
  state.planMode = PlanMode::AppendNew;
  SerialSession session = OpenSerialSession();
  windows.ShowSerialDialog(session);
  if (!session.accepted) return;
  // Cleared only after acceptance, since the old plan must survive Cancel.
  state.form.LstFolder.Clear();
  plan::BuildPlan(PlanMode::AppendNew, state, dialogs, progress);
}

void RunInsertCommand(AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows,
                      platform::WorkProgress* progress) {
  if (!SelectedEntryReady(state)) return;
  state.planMode = PlanMode::InsertUnder;
  SerialSession session = OpenSerialSession();
  windows.ShowSerialDialog(session);
  if (!session.accepted) return;
  plan::BuildPlan(PlanMode::InsertUnder, state, dialogs, progress);
}

void RunDeleteCommand(AppState& state) {
  if (!SelectedEntryReady(state)) return;
  plan::DeleteSelectedSubtree(state);
  // The old index would now name whichever entry moved up into its place, or lie past the end.
  state.selectedIndex = -1;
}

void RunRenameCommand(AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows) {
  if (!SelectedEntryReady(state)) return;
  // Has to run before the session is opened, because OpenRenameSession reads its fields from the
  // state.
  plan::SplitSelectedEntry(state);
  RenameSession session = OpenRenameSession(state);
  windows.ShowRenameDialog(session);
  if (!session.accepted) return;
  plan::BuildPlan(PlanMode::RenameEntry, state, dialogs);
}

bool PressPlanListKey(ListKey key, AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows,
                      platform::WorkProgress* progress) {
  // Returning false here leaves the key to the list, even Delete or Insert when no entry is ready.
  if (key == ListKey::Other || !SelectedEntryReady(state)) return false;
  switch (key) {
    case ListKey::Delete:
      RunDeleteCommand(state);
      break;
    case ListKey::Insert:
      RunInsertCommand(state, dialogs, windows, progress);
      break;
    case ListKey::F2:
      RunRenameCommand(state, dialogs, windows);
      break;
    case ListKey::Other:
      break;
  }
  return true;
}

bool OpensPlanPopup(const AppState& state, MouseButton released) {
  return released == MouseButton::Right && SelectedEntryReady(state);
}

std::string PlanListTooltip(const AppState& state) {
  const int highlighted = state.form.LstFolder.HighlightedIndex();
  return highlighted == -1 ? std::string() : state.form.LstFolder.TextAt(static_cast<std::size_t>(highlighted));
}

}  // namespace commands
