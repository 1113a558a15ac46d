#pragma once

#include "Make/paste_state.h"
#include "platform/user_dialogs.h"

namespace create {

// After a run the user stopped: one message with the folders made under each
// target that got any, in the targets' order, and under the one it stopped
// in. Nothing after any other ending.
void ReportStop(const PasteState& state, platform::UserDialogs& dialogs);

}  // namespace create
