#pragma once

#include <string>

#include "Make/paste_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace paste {

// False, after its message, when no target path is given.
bool CheckTargetFolder(const std::string& target, platform::UserDialogs& dialogs);

// Makes every entry of structureList under the current target, each level
// relative to its parent without following links. A name that is taken gets
// the first free " (n)" (counting on from the numbers this run found taken)
// and everything below it follows it there. Another refusal is reported once
// and what lies below it is skipped; one that every later entry would meet
// (full disk, read-only file system, the target gone) ends the target
// (targetEnded). A stop asked through `progress` sets `stopped`. False when
// no numbered name could be made. The count of folders made in this run
// (foldersHandled) goes on across pairs for the progress reports.
bool CreateListedFolders(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr);

}  // namespace paste
