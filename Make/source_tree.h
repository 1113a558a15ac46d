#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Make/paste_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace paste {

// Called after each entry the walk appends, with structureList: it may take
// the entries found so far and leave the list empty.
using EntriesFound = std::function<void(std::vector<std::string>& entries)>;

// Lists the current source's structure into structureList: its own name
// first, then every folder below it, parents before children.
bool ListSourceTree(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr,
                    const EntriesFound& entriesFound = {});

// Lists the folders below `folder` (one listing per folder, links not
// followed, a folder already on the walk path not entered). The separator is
// appended to `folder` in place. False after its message when the folder
// itself cannot be listed, and silently when a stop was asked through
// `progress` (then `stopped` is set).
bool WalkSourceTree(PasteState& state, std::string& folder, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress = nullptr, const EntriesFound& entriesFound = {});

}  // namespace paste
