#include "EXE/commands/plan_templates.h"

#include <algorithm>

#include "EXE/commands/plan_file_commands.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "platform/folder_entry_names.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/user_folders.h"
#include "platform/text_files.h"
#include "shared/names/folder_name.h"
#include "shared/names/spaces.h"
#include "shared/names/text_order.h"
#include "shared/templates/template_folders.h"

namespace commands {
namespace {

constexpr const char* kTemplatesBelowDataHome = "branchwick/templates";

// The suffix is added even to a name that already ends in it. TemplateNames strips exactly one
// suffix, so such a name still comes back as typed.
std::string TemplatePath(const std::string& folder, const std::string& name) {
  return platform::JoinPath(folder, name + std::string(plan_file::kSuffix));
}

// The template folder, made when missing; its failure is reported.
std::optional<std::string> MadeTemplateFolder(platform::UserDialogs& dialogs) {
  const auto folder = TemplateFolder();
  if (folder && platform::MakeFolderLevels(*folder)) return folder;
  // Reached both when the data home is unknown and when the folder cannot be made; in the first
  // case the message starts with an empty line.
  std::string message = folder.value_or(std::string());
  message += platform::kLineBreak;
  message += branchwick_message::kTemplateFolderFailed;
  dialogs.ShowMessage(message);
  return std::nullopt;
}

// Asks again, with the text as typed, after the name rule refused it, as the
// rename dialog does; nothing when the user cancels or leaves it blank.
std::optional<std::string> AskTemplateName(std::string typed, platform::UserDialogs& dialogs,
                                           platform::FileDialogs& files) {
  for (;;) {
    auto name = files.AskName(branchwick_message::kSaveTemplateTitle, branchwick_message::kTemplateNameLabel, typed);
    if (!name || spaces::IsBlank(*name)) return std::nullopt;
    if (folder_name::ValidateFolderName(*name, dialogs)) return name;
    typed = std::move(*name);
  }
}

}  // namespace

std::optional<std::string> TemplateFolder() {
  const auto dataHome = platform::DataHome();
  if (!dataHome) return std::nullopt;
  return platform::JoinPath(*dataHome, kTemplatesBelowDataHome);
}

std::vector<std::string> TemplateNames() {
  const auto folder = TemplateFolder();
  if (!folder) return {};
  std::vector<std::string> names;
  for (const std::string& file : platform::ReadFileAndLinkNames(*folder).value_or(std::vector<std::string>())) {
    if (file.size() > plan_file::kSuffix.size() && file.ends_with(plan_file::kSuffix)) {
      names.push_back(file.substr(0, file.size() - plan_file::kSuffix.size()));
    }
  }
  std::sort(names.begin(), names.end(), text_order::PlanOrderLess());
  return names;
}

void OpenTemplate(const std::string& name, AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress) {
  const auto folder = TemplateFolder();
  if (folder) OpenPlanFile(TemplatePath(*folder, name), state, dialogs, progress);
}

void OpenTemplateFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                      platform::WorkProgress* progress) {
  OpenPlanFile(path, state, dialogs, progress);
}

TeamFolderSession OpenTeamFolderSession() {
  TeamFolderSession session{template_folders::TeamFolders()};
  session.selected = session.folders.empty() ? -1 : 0;
  return session;
}

void AddTeamFolder(TeamFolderSession& session, platform::UserDialogs& dialogs) {
  const auto picked = dialogs.PickFolder(branchwick_message::kPickTeamFolderTitle, std::string());
  if (!picked || picked->empty()) return;
  const std::string folder(platform::WithoutTrailingSeparators(*picked));
  const auto known = std::find_if(session.folders.begin(), session.folders.end(), [&](const std::string& f) {
    return platform::WithoutTrailingSeparators(f) == folder;
  });
  if (known != session.folders.end()) {
    session.selected = static_cast<int>(known - session.folders.begin());
    dialogs.ShowMessage(folder + std::string(platform::kLineBreak) + branchwick_message::kTeamFolderAlreadyAdded);
    return;
  }
  session.folders.push_back(folder);
  session.selected = static_cast<int>(session.folders.size()) - 1;
}

void RemoveTeamFolder(TeamFolderSession& session) {
  if (session.selected < 0 || session.selected >= static_cast<int>(session.folders.size())) return;
  session.folders.erase(session.folders.begin() + session.selected);
  session.selected = std::min(session.selected, static_cast<int>(session.folders.size()) - 1);
}

bool SaveTeamFolderSession(const TeamFolderSession& session, platform::UserDialogs& dialogs) {
  if (template_folders::SaveTeamFolders(session.folders)) return true;
  dialogs.ShowMessage(branchwick_message::kTeamFoldersNotSaved);
  return false;
}

void RunSaveTemplateCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                            platform::WorkProgress* progress) {
  std::string typed = ProposedPlanName(state);
  for (;;) {
    const auto name = AskTemplateName(std::move(typed), dialogs, files);
    if (!name) return;
    const auto folder = MadeTemplateFolder(dialogs);
    if (!folder) return;
    std::string question = branchwick_message::kTemplateWord;
    question += branchwick_message::kNameOpens + *name + branchwick_message::kNameCloses;
    question += branchwick_message::kAskReplaceFile;
    if (SavePlanFileAsking(TemplatePath(*folder, *name), question, state, dialogs, progress) !=
        SaveResult::NotReplaced) {
      return;
    }
    // いいえ: another name, starting from this one.
    typed = *name;
  }
}

void RunOpenTemplateFolderCommand(platform::UserDialogs& dialogs, platform::FileDialogs& files) {
  const auto folder = MadeTemplateFolder(dialogs);
  if (folder && !files.ShowFolder(*folder)) {
    dialogs.ShowMessage(*folder + std::string(platform::kLineBreak) + branchwick_message::kFileManagerFailed);
  }
}

}  // namespace commands
