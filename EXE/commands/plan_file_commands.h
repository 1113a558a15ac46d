#pragma once

#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/file_dialogs.h"
#include "platform/user_dialogs.h"

// Plans kept in files: 開く, 名前を付けて保存, and a plan file given on the
// command line or dropped on the list.
namespace commands {

// The filters of the plan-file dialogs: plans, texts, all files.
std::vector<platform::FileFilter> PlanFileFilters();

// Replaces the plan by the file's, as New does: nothing selected afterwards,
// the file's path in txtPath(0). A bad file gets its message and leaves the
// plan as it was; false then.
bool OpenPlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs);

// Writes the plan into the file, asking before replacing one; a folder, FIFO
// or device is refused. A failure leaves an old file whole. True when written.
bool SavePlanFile(const std::string& path, const AppState& state, platform::UserDialogs& dialogs);

// 開く...: the file dialog, then OpenPlanFile; Cancel changes nothing.
void RunOpenCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files);

// 名前を付けて保存...: the file dialog, then SavePlanFile.
void RunSaveAsCommand(const AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files);

// A path from the command line or a drop: a regular file opens as a plan.
// False when it names no regular file, so it goes on as a source folder.
bool OpenIfPlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs);

}  // namespace commands
