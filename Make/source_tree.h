#pragma once

#include <string>

#include "paste_state.h"
#include "user_dialogs.h"

// Lists the current source's structure into structureList: its own name
// first, then every folder below it, parents before children.
bool ListSourceTree(PasteState& state, platform::UserDialogs& dialogs);

// Lists the folders below `folder` (one listing per folder, links not
// followed). The separator is appended to `folder` in place. False after its
// message when the folder itself cannot be listed.
bool WalkSourceTree(PasteState& state, std::string& folder, platform::UserDialogs& dialogs);
