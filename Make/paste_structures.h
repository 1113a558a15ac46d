#pragma once

#include <string>
#include <vector>

#include "Make/paste_state.h"
#include "platform/clipboard/clipboard.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/names/filled_names.h"

namespace create {

// Create's whole run: reads the clipboard once, then pastes every source's
// structure, or the plan it holds, under every target, target by target. The
// clipboard is never changed. A plan's fields are filled from `fields`
// (without them its names are made as written). True when everything was
// made and the success was shown.
bool PasteStructures(PasteState& state, const std::vector<std::string>& items, platform::Clipboard& clipboard,
                     platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr,
                     const filled_names::FieldInputs* fields = nullptr);

// One source under one target; false stops the run.
bool PasteStructurePair(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr);

}  // namespace create
