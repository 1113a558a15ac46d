#pragma once

#include <string>

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"

// The field of the rename dialog that the logic reads and writes.
struct Form3 {
  std::string txtName;
};

// One opening of the rename dialog. `accepted` is set only by an OK that
// asked for a rename in this opening, so a close box or a planMode left over
// from an earlier command never renames.
struct RenameSession {
  Form3 form;
  bool accepted = false;
};

namespace commands {

// The load handler: the old name, the selected leaf without its separator.
RenameSession OpenRenameSession(const AppState& state);

// Decides on the typed name: true lets the dialog close. Sets pendingName,
// and planMode to RenameEntry when a rename is to happen, ScanContents when
// not. A duplicate puts the old name back into the field.
bool CheckRenameInput(Form3& form, AppState& state, platform::UserDialogs& dialogs);

// OK, or Enter in txtName: true when the dialog closes.
bool ClickRenameOk(RenameSession& session, AppState& state, platform::UserDialogs& dialogs);

// Cancel: no rename.
void ClickRenameCancel(RenameSession& session, AppState& state);

}  // namespace commands
