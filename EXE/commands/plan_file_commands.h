#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/file_dialogs.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

// Plans kept in files: 開く, 名前を付けて保存, and a plan file given on the
// command line or dropped on the list.
namespace commands {

// The filters of the plan-file dialogs: plans, texts, all files.
std::vector<platform::FileFilter> PlanFileFilters();

// Replaces the plan by the file's, as New does: nothing selected afterwards,
// the file's path in txtPath(0). A bad file gets its message and leaves the
// plan as it was; false then. With a progress the file is read beside the
// calling thread, which tells it meanwhile; a stop leaves everything as it
// was, silently. A plan too large to undo is replaced only when the user
// says so.
bool OpenPlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress = nullptr);

// Writes the plan into the file, asking before replacing one; a folder, FIFO
// or device is refused, and so is a plan whose file would be larger than
// OpenPlanFile reads. A failure leaves an old file whole. True when written.
// With a progress the file is looked at and written beside the calling
// thread; a stop ends the command silently, and a write under way then ends
// by itself.
bool SavePlanFile(const std::string& path, const AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress = nullptr);

// 開く...: the file dialog, then OpenPlanFile; Cancel changes nothing.
void RunOpenCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                    platform::WorkProgress* progress = nullptr);

// 名前を付けて保存...: the file dialog, then SavePlanFile.
void RunSaveAsCommand(const AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                      platform::WorkProgress* progress = nullptr);

// A path from the command line, a drop or a double-click, as given: made
// absolute as the system reads it (ExpandLongPath) and, when it then names a
// plan file (*.bwplan), opened as one, with the plan file's messages when it
// cannot be read. Both go beside the calling thread, as OpenPlanFile's read.
// The long form when it names no plan file (a text file opens through 開く
// only) or a folder, to go on as a source folder; nothing once handled.
std::optional<std::string> OpenIfPlanFile(const std::string& given, AppState& state, platform::UserDialogs& dialogs,
                                          platform::WorkProgress* progress = nullptr);

}  // namespace commands
