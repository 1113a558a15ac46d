#pragma once

#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"

namespace plan {

// serialCount new top-level entries built from the base name.
void ExpandNewNames(const std::string& baseName, std::vector<std::string>& batch, const AppState& state);

// Up to serialCount new children of the selected entry; a candidate equal to
// the entry it is compared with is reported and left out.
void ExpandInsertNames(const std::string& baseName, std::vector<std::string>& batch, const AppState& state,
                       platform::UserDialogs& dialogs);

}  // namespace plan
