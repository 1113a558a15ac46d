#pragma once

#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace plan {

// Walks a folder depth first and appends one entry per sub-folder to the
// batch, relative to sourcePath (under rootName when planMode is
// ScanWithRoot, as when chkDir(1) is checked), every level when chkDir(0) is
// checked. A found name is taken as it is, its braces marked literal (no
// field). A separator is appended to `path` when it lacks one. Each folder is listed once; links are
// not followed, dot-names are hidden. A sub-folder that cannot be read shows
// "指定されたパスが見つかりません。" CR LF its path and the walk goes on;
// false only when `path` itself cannot be read. A folder already on the walk
// path (a looping file system) is not entered. A stop asked through
// `progress` ends the walk at the next folder, silently, with false and the
// plan list untouched. A walk that completed empties the plan list and sets
// selectedIndex to -1.
bool ScanSourceTree(std::string& path, std::vector<std::string>& batch, AppState& state, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress = nullptr);

}  // namespace plan
