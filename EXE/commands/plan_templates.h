#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/file_dialogs.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

// Plan files kept in one folder of the user's, $XDG_DATA_HOME/branchwick/templates,
// and offered by name in フォルダ → テンプレート, beside those of the system's
// and the team's template folders (shared/template_folders.h).
namespace commands {

// Nothing when the user's data folder is unknown.
std::optional<std::string> TemplateFolder();

// The templates' names (the plan files without their suffix), in plan order;
// none when the folder is missing. A link counts without being followed, so
// one to a file on a share that does not answer costs no wait.
std::vector<std::string> TemplateNames();

// Opens the template of that name as a plan file (OpenPlanFile).
void OpenTemplate(const std::string& name, AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress = nullptr);

// Opens the template file of any template folder as a plan file (OpenPlanFile).
void OpenTemplateFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                      platform::WorkProgress* progress = nullptr);

// 共有テンプレートフォルダの設定...: the team folders as the dialog edits
// them, and the one highlighted (-1 for none).
struct TeamFolderSession {
  std::vector<std::string> folders;
  int selected = -1;
};

// The team folders as saved, the first one highlighted.
TeamFolderSession OpenTeamFolderSession();

// 追加: a folder from the picker, which opens at the home folder (a team
// folder may be on a share that does not answer), added last and
// highlighted; one already there is highlighted, with its message.
void AddTeamFolder(TeamFolderSession& session, platform::UserDialogs& dialogs);

// 削除: takes the highlighted folder away; the next one, else the one before, is highlighted.
void RemoveTeamFolder(TeamFolderSession& session);

// OK: saves the folders; false, after its message, when they could not be saved.
bool SaveTeamFolderSession(const TeamFolderSession& session, platform::UserDialogs& dialogs);

// テンプレートとして保存...: asks for a name, proposing the plan's
// (ProposedPlanName), which the name rule checks, and saves the plan there,
// asking before replacing a template; いいえ asks for the name again.
void RunSaveTemplateCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                            platform::WorkProgress* progress = nullptr);

// テンプレートフォルダを開く: shows the folder, made first if missing, in the
// user's file manager.
void RunOpenTemplateFolderCommand(platform::UserDialogs& dialogs, platform::FileDialogs& files);

}  // namespace commands
