#include "Make/template_window_state.h"

#include <algorithm>
#include <new>

#include "Make/create_messages.h"
#include "Make/folder_list_reader.h"
#include "Make/plan_paste.h"
#include "platform/text_files.h"
#include "shared/making/filled_in.h"
#include "shared/names/optional_parts.h"
#include "shared/names/plan_file_text.h"
#include "shared/send_to/folder_arguments.h"

namespace template_window {
namespace {

namespace message = create_message;

std::string Lines(const std::string& first, const std::string& second) {
  return first + std::string(platform::kLineBreak) + second;
}

const char* KindName(template_folders::FolderKind kind) {
  switch (kind) {
    case template_folders::FolderKind::Personal:
      return message::kPersonalTemplates;
    case template_folders::FolderKind::System:
      return message::kSystemTemplates;
    case template_folders::FolderKind::Team:
      return message::kTeamTemplates;
  }
  return message::kTeamTemplates;
}

TreeRow RowOf(const template_folders::TemplateNode& node) {
  TreeRow row{node.isTemplate ? TreeRow::Kind::Template : TreeRow::Kind::Category, node.name, node.path, {}};
  for (const template_folders::TemplateNode& child : node.children) row.children.push_back(RowOf(child));
  return row;
}

bool HoldsTemplate(const TreeRow& row) {
  return row.kind == TreeRow::Kind::Template || std::any_of(row.children.begin(), row.children.end(), HoldsTemplate);
}

std::string ReadProblemMessage(const std::string& path, const platform::FileText& file) {
  switch (file.problem) {
    case platform::ReadProblem::None:
      break;
    case platform::ReadProblem::Missing:
      return Lines(path, message::kTemplateMissing);
    case platform::ReadProblem::Folder:
      return Lines(path, message::kTemplateIsFolder);
    case platform::ReadProblem::Special:
      return Lines(path, message::kTemplateSpecial);
    case platform::ReadProblem::TooLarge:
      return Lines(path, message::kTemplateTooLarge);
    case platform::ReadProblem::Unreadable:
      return Lines(Lines(path, message::kTemplateUnreadable), platform::SystemReason(file.systemError));
  }
  return {};
}

}  // namespace

std::vector<TreeRow> RowsOf(const std::vector<template_folders::ListedFolder>& folders) {
  std::vector<TreeRow> rows;
  for (const template_folders::ListedFolder& listed : folders) {
    const std::string& path = listed.folder.path;
    const std::string named = std::string(KindName(listed.folder.kind)) + ": " + path;
    if (listed.state == template_folders::FolderState::NotConnected) {
      // Said, not hidden: the user waits for a share that may come back.
      rows.push_back({TreeRow::Kind::NotConnected, named + " " + message::kNotConnected, path, {}});
      continue;
    }
    if (listed.state != template_folders::FolderState::Listed) continue;
    TreeRow row{TreeRow::Kind::Folder, named, path, {}};
    for (const template_folders::TemplateNode& node : listed.nodes) row.children.push_back(RowOf(node));
    if (HoldsTemplate(row)) rows.push_back(std::move(row));
  }
  return rows;
}

void TakeListing(WindowState& state, const std::vector<template_folders::ListedFolder>& folders) {
  for (const template_folders::ListedFolder& listed : folders) {
    if (listed.folder.kind == template_folders::FolderKind::Personal) {
      state.personalFolder = listed.folder.path;
      break;
    }
  }
  state.rows = RowsOf(folders);
  state.anyTemplate = std::any_of(state.rows.begin(), state.rows.end(), HoldsTemplate);
  state.listed = true;
  if (!state.anyTemplate) {
    // Nothing to choose: the place where the user's own templates go.
    state.rows.insert(state.rows.begin(), {TreeRow::Kind::Empty,
                                           std::string(message::kNoTemplatesAnywhere) + " " + state.personalFolder,
                                           state.personalFolder,
                                           {}});
  }
}

bool Choose(WindowState& state, const TreeRow* row) {
  if (row == nullptr || row->kind != TreeRow::Kind::Template) {
    state.chosen.reset();
    state.stage = ReadStage::None;
    state.read = {};
    state.okWaiting = false;
    return false;
  }
  if (state.chosen == row->path && state.stage != ReadStage::None) return false;
  state.chosen = row->path;
  state.stage = ReadStage::Reading;
  state.read = {};
  state.okWaiting = false;
  return true;
}

TemplateRead ReadTemplate(const std::string& path) {
  TemplateRead result{path, {}, {}};
  platform::FileText file = platform::ReadWholeFile(path, plan_file::kMaxFileBytes);
  if (file.problem != platform::ReadProblem::None) {
    result.refusal = ReadProblemMessage(path, file);
    return result;
  }
  plan_file::ReadPlan plan = plan_file::ReadPlanFileText(file.text);
  switch (plan.problem) {
    case plan_file::Problem::NotText:
      result.refusal = Lines(path, message::kTemplateNotText);
      return result;
    case plan_file::Problem::RefusedName:
      result.refusal =
          Lines(Lines(path, std::to_string(plan.line) + message::kLineNumber), plan_file::RefusalText(plan.refusal));
      return result;
    case plan_file::Problem::None:
      break;
  }
  if (plan.entries.empty()) {
    result.refusal = Lines(path, message::kNoFolderToCreate);
    return result;
  }
  result.entries = std::move(plan.entries);
  const auto at = [&result](std::size_t i) -> const std::string& { return result.entries[i]; };
  result.holdsFields = std::any_of(result.entries.begin(), result.entries.end(),
                                   [](const std::string& entry) { return name_fields::HoldsField(entry); }) ||
                       optional_parts::AnyOptional(result.entries.size(), at);
  return result;
}

bool TakeRead(WindowState& state, TemplateRead read) {
  if (!state.chosen || *state.chosen != read.path || state.stage != ReadStage::Reading) return false;
  state.read = std::move(read);
  state.stage = ReadStage::Read;
  return true;
}

std::vector<std::string> PreviewOf(const std::vector<std::string>& entries) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < entries.size() && i < filled_names::kPreviewNames; ++i) {
    names.push_back(name_fields::AsMade(entries[i]));
  }
  return names;
}

OkStep PressOk(WindowState& state, platform::UserDialogs& dialogs) {
  state.okWaiting = false;
  if (!state.chosen) {
    dialogs.ShowMessage(message::kChooseTemplate);
    return OkStep::Refused;
  }
  if (state.stage != ReadStage::Read) {
    state.okWaiting = true;
    return OkStep::Wait;
  }
  if (!state.read.refusal.empty()) {
    dialogs.ShowMessage(state.read.refusal);
    return OkStep::Refused;
  }
  return OkStep::Make;
}

bool ReadTargets(const std::vector<std::string>& items, std::vector<std::string>& targets,
                 platform::UserDialogs& dialogs) {
  std::vector<std::string> listed;
  if (!folder_arguments::ParseFolderArguments(items, listed, folder_arguments::ReadOnlyHidden::Refuse, dialogs))
    return false;
  std::string text;
  if (!create::JoinFolderList(listed, text, dialogs)) return false;
  return create::ReadFolderListText(targets, text, dialogs);
}

std::optional<FilledTemplate> FillTemplate(std::vector<std::string> entries, const std::string& templatePath,
                                           const std::vector<std::string>& targets,
                                           const filled_names::FieldInputs& inputs) {
  filled_names::FieldInputs asked = inputs;
  asked.templateKey = templatePath;
  FilledTemplate filled{std::move(entries), {}};
  if (!create::FillPlanForTargets(filled.entries, asked, targets, filled.perTarget)) return std::nullopt;
  // Each target makes its own names: the plan as filled for the first is held no longer.
  if (!filled.perTarget.empty()) filled.entries = {};
  return filled;
}

bool MakeFilled(const WindowState& state, PasteState& paste, FilledTemplate filled, platform::UserDialogs& dialogs,
                platform::WorkProgress* progress) {
  paste.targetFolders = state.targets;
  paste.fillInExisting = state.fillInExisting;
  try {
    if (!create::MakeFilledPlan(paste, filled.entries, filled.perTarget, dialogs, progress)) return false;
  } catch (const std::bad_alloc&) {
    paste.structureList = {};
    dialogs.ShowMessage(message::kOutOfMemory);
    return false;
  }
  // After any refusal the folders made stay, but the run does not claim success.
  if (paste.somethingFailed) return false;
  dialogs.ShowMessage(paste.fillInExisting ? filled_in::SucceededMessage({paste.foldersMade, paste.foldersFound})
                                           : std::string(message::kCreated));
  return true;
}

std::optional<bool> MakeChosen(WindowState& state, PasteState& paste, const filled_names::FieldInputs& inputs,
                               platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (state.stage != ReadStage::Read || !state.read.refusal.empty() || !state.chosen) return std::nullopt;
  std::optional<FilledTemplate> filled;
  try {
    filled = FillTemplate(state.read.entries, *state.chosen, state.targets, inputs);
  } catch (const std::bad_alloc&) {
    dialogs.ShowMessage(message::kOutOfMemory);
    return false;
  }
  if (!filled) return std::nullopt;
  return MakeFilled(state, paste, std::move(*filled), dialogs, progress);
}

}  // namespace template_window
