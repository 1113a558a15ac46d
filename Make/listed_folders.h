#pragma once

#include <string>

#include "paste_state.h"
#include "user_dialogs.h"
#include "work_progress.h"

// False, after its message, when no target path is given.
bool CheckTargetFolder(const std::string& target, platform::UserDialogs& dialogs);

// Makes every entry of structureList under the current target. A name that is
// taken gets the first free " (n)" and everything below it follows it there;
// other refusals are reported per entry and the run goes on. False when no
// numbered name could be made. The count of folders made in this run
// (foldersHandled) goes on across pairs for the progress reports.
bool CreateListedFolders(PasteState& state, platform::UserDialogs& dialogs,
                         platform::WorkProgress* progress = nullptr);
