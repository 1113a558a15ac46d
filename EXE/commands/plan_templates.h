#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/file_dialogs.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

// Plan files kept in one folder of the user's, $XDG_DATA_HOME/branchwick/templates,
// and offered by name in フォルダ → テンプレート.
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

// テンプレートとして保存...: asks for a name, proposing the plan's
// (ProposedPlanName), which the name rule checks, and saves the plan there,
// asking before replacing a template; いいえ asks for the name again.
void RunSaveTemplateCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                            platform::WorkProgress* progress = nullptr);

// テンプレートフォルダを開く: shows the folder, made first if missing, in the
// user's file manager.
void RunOpenTemplateFolderCommand(platform::UserDialogs& dialogs, platform::FileDialogs& files);

}  // namespace commands
