#pragma once

#include "EXE/plan/app_state.h"
#include "platform/clipboard/clipboard.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

// The plan on the clipboard: 編集 → コピー and 貼り付け.
namespace commands {

// The selected entry with everything below it (the entry on top), or the
// whole plan when nothing is selected, goes to the clipboard twice over: as
// an indented outline for editors and spreadsheets, and as a plan file under
// the plan type, which keeps every byte. An empty plan leaves it alone.
void RunCopyCommand(const AppState& state, platform::Clipboard& clipboard, platform::UserDialogs& dialogs);

// The clipboard's plan, or else its text, below the selected entry, or on
// top with nothing selected. A name the name rule refuses, or one already
// planned at its place, stays out (one message names the first) and the rest
// goes in; a text that cannot be read changes nothing. A numbered list asks
// whether its numbers stay before the names. The reading runs
// beside the window thread while `progress` is told, and 中止 there changes
// nothing.
void RunPasteCommand(AppState& state, platform::Clipboard& clipboard, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress = nullptr);

}  // namespace commands
