#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EXE/commands/command_windows.h"
#include "EXE/plan/app_state.h"
#include "platform/file_dialogs.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

// Plans kept in files: 開く, 上書き保存, 名前を付けて保存, the question before
// closing a changed one, and a plan file given on the command line or dropped
// on the list.
namespace commands {

// The filters of the plan-file dialogs: plans, texts, all files.
std::vector<platform::FileFilter> PlanFileFilters();

// Replaces the plan by the file's, as New does: nothing selected afterwards,
// the file's path in txtPath(0). A bad file gets its message and leaves the
// plan as it was; false then. With a progress the file is read beside the
// calling thread, which tells it meanwhile; a stop leaves everything as it
// was, silently. A plan too large to undo is replaced only when the user
// says so. Once opened, the file is the plan's (planFile).
bool OpenPlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress = nullptr);

// What a save came to: written, the user would not replace the file there,
// or refused or failed with its message.
enum class SaveResult { Saved, NotReplaced, Failed };

// Writes the plan into the file, asking `replaceQuestion` first when a file
// is there (no question when there is none); a folder, FIFO or device is
// refused, and so is a plan whose file would be larger than OpenPlanFile
// reads. A failure leaves an old file whole. Once written, the file is the
// plan's (planFile) and holds every change. With a progress the file is
// looked at and written beside the calling thread; a stop ends the command
// silently, and a write under way then ends by itself.
SaveResult SavePlanFileAsking(const std::string& path, const std::optional<std::string>& replaceQuestion,
                              AppState& state, platform::UserDialogs& dialogs,
                              platform::WorkProgress* progress = nullptr);

// SavePlanFileAsking with the question that names the file; true when written.
bool SavePlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress = nullptr);

// What a save proposes to name the plan: the name of its file without the
// suffix, else the source folder's name; empty when it has neither.
std::string ProposedPlanName(const AppState& state);

// 開く...: the file dialog, in the folder last used, then OpenPlanFile;
// Cancel changes nothing.
void RunOpenCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                    platform::WorkProgress* progress = nullptr);

// 名前を付けて保存...: the file dialog, in the folder last used, proposing
// ProposedPlanName, then the save; いいえ to the replace question brings the
// dialog back. True when saved.
bool RunSaveAsCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                      platform::WorkProgress* progress = nullptr);

// 上書き保存: the plan into its file without a question, or 名前を付けて保存
// while it has none. True when saved.
bool RunSaveCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                    platform::WorkProgress* progress = nullptr);

// Before the window closes: a plan changed since its file asks whether to
// save it first, and 保存 saves it as 上書き保存 does. True when the window
// may close: no such change, 保存しない, or saved.
bool MayClosePlan(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                  CommandWindows& windows, platform::WorkProgress* progress = nullptr);

// A path from the command line, a drop or a double-click, as given: made
// absolute as the system reads it (ExpandLongPath) and, when it then names a
// plan file (*.bwplan), opened as one, with the plan file's messages when it
// cannot be read. Both go beside the calling thread, as OpenPlanFile's read.
// The long form when it names no plan file (a text file opens through 開く
// only) or a folder, to go on as a source folder; nothing once handled.
std::optional<std::string> OpenIfPlanFile(const std::string& given, AppState& state, platform::UserDialogs& dialogs,
                                          platform::WorkProgress* progress = nullptr);

}  // namespace commands
