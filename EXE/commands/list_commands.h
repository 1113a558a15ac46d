#pragma once

#include <string>

#include "EXE/commands/command_windows.h"
#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

enum class ListKey { Delete, Insert, F2, Other };

enum class MouseButton { Left, Right, Middle };

// The commands of the main window's plan list and menus.
namespace commands {

// Insert, Delete and Rename act on the selected entry; they run only while
// the entry at selectedIndex is the one highlighted in the list.
bool SelectedEntryReady(const AppState& state);

// A click (or any change of the highlight) in the list.
void ClickPlanList(AppState& state);

// New: replaces the plan by the names of the serial dialog; Cancel keeps it.
void RunNewCommand(AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows,
                   platform::WorkProgress* progress = nullptr);

// Insert: the names of the serial dialog under the selected entry.
void RunInsertCommand(AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows,
                      platform::WorkProgress* progress = nullptr);

// Delete: the selected entry and everything below it, without a question.
void RunDeleteCommand(AppState& state);

// Rename: the selected entry and everything below it, through the rename dialog.
void RunRenameCommand(AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows);

// A key pressed in the list; true when it ran a command, false when the key
// keeps the list's own behaviour. Shift, Ctrl and Alt do not matter.
bool PressPlanListKey(ListKey key, AppState& state, platform::UserDialogs& dialogs, CommandWindows& windows,
                      platform::WorkProgress* progress = nullptr);

// A mouse button released over the list: does the popup menu open?
bool OpensPlanPopup(const AppState& state, MouseButton released);

// The list's tooltip on a mouse move: the highlighted entry, wherever the
// mouse is; the empty text when nothing is highlighted.
std::string PlanListTooltip(const AppState& state);

}  // namespace commands
