#include "EXE/commands/plan_file_commands.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "EXE/commands/plan_text_reading.h"
#include "EXE/commands/replacing_plan.h"
#include "EXE/commands/work_beside.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text.h"
#include "platform/path_syntax.h"
#include "platform/settings_file.h"
#include "platform/shortcuts/user_folders.h"
#include "platform/text_files.h"
#include "shared/making/path_routines.h"
#include "shared/names/folder_list_text.h"
#include "shared/names/plan_order.h"
#include "shared/names/text_order.h"

namespace commands {
namespace {

// Nests for longer messages: Lines(Lines(path, text), reason) gives three lines, with the path on
// top.
std::string Lines(const std::string& first, const std::string& second) {
  std::string text = first;
  text += platform::kLineBreak;
  text += second;
  return text;
}

// The message of a file that could not be read, or nothing.
std::string ReadProblemMessage(const std::string& path, const platform::FileText& file) {
  namespace message = branchwick_message;
  // Only Unreadable carries a system error, so it alone gets the system's reason as a third line.
  switch (file.problem) {
    case platform::ReadProblem::None:
      return {};
    case platform::ReadProblem::Missing:
      return Lines(path, message::kPlanFileMissing);
    case platform::ReadProblem::Folder:
      return Lines(path, message::kPlanFileIsFolder);
    case platform::ReadProblem::Special:
      return Lines(path, message::kPlanFileSpecial);
    case platform::ReadProblem::TooLarge:
      return Lines(path, message::kPlanFileTooLarge);
    case platform::ReadProblem::Unreadable:
      return Lines(Lines(path, message::kPlanFileUnreadable), platform::SystemReason(file.systemError));
  }
  return {};
}

// What reading a plan file came to: its entries in plan order, or the
// message that says why not.
struct PlanFileRead {
  platform::ReadProblem problem = platform::ReadProblem::None;
  std::string message;
  std::vector<std::string> entries;
};

PlanFileRead Refused(const std::string& path, const std::string& text) { return {{}, Lines(path, text), {}}; }

// The file's entries, read as written. A text file reads as a pasted text
// does, unless it is a plan file by its lines (a plan saved as text opens as
// that plan); a plan file reads as it was written. Touches nothing but the
// file, so it may run beside the window thread.
PlanFileRead ReadPlanFile(const std::string& path) {
  platform::FileText file = platform::ReadWholeFile(path, plan_file::kMaxFileBytes);
  if (file.problem != platform::ReadProblem::None) return {file.problem, ReadProblemMessage(path, file), {}};
  if (IsTextFileName(path) && !plan_file::HasPlanFileLines(file.text)) {
    if (file.text.find('\0') != std::string::npos || !folder_list_text::IsUtf8(file.text)) {
      return Refused(path, branchwick_message::kPlanFileNotText);
    }
    plan_text::ReadResult read = plan_text::ReadPlanText(file.text);
    if (read.failed) return Refused(path, plan_text::ErrorMessage(read.error));
    if (!read.refused.empty()) return Refused(path, RefusedNameMessage(read.refused.front()));
    plan_order::StableSort(read.entries);
    return {{}, {}, std::move(read.entries)};
  }
  plan_file::ReadPlan plan = plan_file::ReadPlanFileText(file.text);
  if (plan.problem == plan_file::Problem::NotText) return Refused(path, branchwick_message::kPlanFileNotText);
  if (plan.problem == plan_file::Problem::RefusedName)
    return Refused(path, RefusedLineMessage(plan.line, plan.refusal));
  return {{}, {}, std::move(plan.entries)};
}

// Runs `work` on the file at `path` beside the window thread, which answers
// meanwhile and shows the path: a file on a share that does not answer is no
// hang. Nothing once stopped; the work, let go, must own what it uses.
template <typename Work>
auto OnFileBeside(const std::string& path, platform::WorkProgress* progress, Work work) {
  if (progress != nullptr) progress->Listing(path);
  return RunBesideUntilStopped(progress, [work = std::move(work)](const WindowThread&) { return work(); });
}

std::optional<PlanFileRead> ReadPlanFileBeside(const std::string& path, platform::WorkProgress* progress) {
  return OnFileBeside(path, progress, [path] { return ReadPlanFile(path); });
}

// Replaces the plan by the file's, as New does; a refused file has its message.
bool PutInPlace(const std::string& path, PlanFileRead read, AppState& state, platform::UserDialogs& dialogs) {
  if (!read.message.empty()) {
    dialogs.ShowMessage(read.message);
    return false;
  }
  if (!MayReplacePlan(state, dialogs)) return false;
  state.form.LstFolder.Clear();
  // Read in plan order already: no second sort.
  state.form.LstFolder.ReplaceRange(0, 0, std::move(read.entries), false);
  state.selectedIndex = -1;
  state.form.txtPath[0] = path;
  state.planFile = path;
  state.planFileOutdated = false;
  return true;
}

// A plan file by its name, whatever the letter case of its suffix (as the
// file type is found).
bool IsPlanFileName(std::string_view path) {
  const std::string suffix = text_order::ToUpperCase(plan_file::kSuffix);
  return path.size() > suffix.size() && text_order::ToUpperCase(path.substr(path.size() - suffix.size())) == suffix;
}

constexpr const char* kSettingsProgram = "branchwick";
constexpr const char* kPlanFolderSetting = "plan-folder";

// Where 開く and 名前を付けて保存 last went; empty at first.
std::string LastPlanFolder() {
  const platform::Settings settings = platform::ReadSettings(kSettingsProgram);
  const auto found = settings.find(kPlanFolderSetting);
  return found == settings.end() ? std::string() : found->second;
}

// Where the dialogs start: the folder last used while it is one. It is
// looked at beside the window thread, since a share there may have stopped
// answering; nothing once stopped.
std::optional<std::string> StartFolder(platform::WorkProgress* progress) {
  std::string folder = LastPlanFolder();
  if (folder.empty()) return folder;
  const std::optional<platform::FileKind> kind =
      OnFileBeside(folder, progress, [folder] { return platform::KindOfFile(folder); });
  if (!kind) return std::nullopt;
  if (*kind != platform::FileKind::Folder) folder.clear();
  return folder;
}

// Kept for the next run too; a setting that cannot be written is only a
// convenience lost, so it has no message.
void KeepPlanFolder(const std::string& file) {
  platform::Settings settings = platform::ReadSettings(kSettingsProgram);
  settings[kPlanFolderSetting] = platform::FolderOf(file);
  platform::WriteSettings(kSettingsProgram, settings);
}

std::string Quoted(std::string_view name) {
  std::string text = branchwick_message::kNameOpens;
  text += name;
  text += branchwick_message::kNameCloses;
  return text;
}

// The question before replacing the file: 「p.bwplan」は既に存在します。...
std::string ReplaceFileQuestion(const std::string& path) {
  return Quoted(platform::LastComponent(path)) + branchwick_message::kAskReplaceFile;
}

}  // namespace

std::vector<platform::FileFilter> PlanFileFilters() {
  return {{branchwick_message::kPlanFilter, {"*" + std::string(plan_file::kSuffix)}},
          {branchwick_message::kTextFilter, {"*.txt"}},
          {branchwick_message::kAllFilesFilter, {"*"}}};
}

bool OpenPlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress) {
  std::optional<PlanFileRead> read = ReadPlanFileBeside(path, progress);
  return read && PutInPlace(path, std::move(*read), state, dialogs);
}

SaveResult SavePlanFileAsking(const std::string& path, const std::optional<std::string>& replaceQuestion,
                              AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  // The file is looked at and written beside the window thread, as it is read.
  const std::optional<platform::FileKind> kind =
      OnFileBeside(path, progress, [path] { return platform::KindOfFile(path); });
  if (!kind) return SaveResult::Failed;
  if (*kind == platform::FileKind::Folder || *kind == platform::FileKind::Special) {
    dialogs.ShowMessage(Lines(path, branchwick_message::kSaveTargetNotFile));
    return SaveResult::Failed;
  }
  // No larger than 開く reads: what is saved opens again.
  std::optional<std::string> text = plan_file::PlanTextWithin(state.form.LstFolder, plan_file::kMaxFileBytes);
  if (!text) {
    dialogs.ShowMessage(Lines(path, branchwick_message::kPlanTooLargeToSave));
    return SaveResult::Failed;
  }
  if (*kind == platform::FileKind::Regular && replaceQuestion &&
      dialogs.AskYesNo(*replaceQuestion) == platform::Answer::No) {
    return SaveResult::NotReplaced;
  }
  // A write let go after a stop still ends whole or leaves the old file as it
  // was. The text is shared, as the work is copied on its way to its thread.
  const std::optional<int> error =
      OnFileBeside(path, progress, [path, text = std::make_shared<const std::string>(std::move(*text))] {
        return platform::ReplaceFileText(path, *text);
      });
  if (!error) return SaveResult::Failed;
  if (*error != 0) {
    dialogs.ShowMessage(Lines(Lines(path, branchwick_message::kPlanSaveFailed), platform::SystemReason(*error)));
    return SaveResult::Failed;
  }
  state.planFile = path;
  state.planFileOutdated = false;
  return SaveResult::Saved;
}

bool SavePlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                  platform::WorkProgress* progress) {
  return SavePlanFileAsking(path, ReplaceFileQuestion(path), state, dialogs, progress) == SaveResult::Saved;
}

std::string ProposedPlanName(const AppState& state) {
  if (!state.planFile.empty()) {
    std::string name(platform::LastComponent(state.planFile));
    if (IsPlanFileName(name)) name.resize(name.size() - plan_file::kSuffix.size());
    return name;
  }
  return std::string(platform::LastComponent(state.sourcePath));
}

void RunOpenCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                    platform::WorkProgress* progress) {
  const std::optional<std::string> start = StartFolder(progress);
  if (!start) return;
  const auto chosen = files.ChooseFileToOpen(branchwick_message::kOpenPlanTitle, *start, PlanFileFilters());
  if (!chosen) return;
  KeepPlanFolder(*chosen);
  OpenPlanFile(*chosen, state, dialogs, progress);
}

bool RunSaveAsCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                      platform::WorkProgress* progress) {
  const std::string suffix(plan_file::kSuffix);
  // The file's own name (a .txt stays one), else the source folder's as a plan file.
  std::string proposed(platform::LastComponent(state.planFile));
  if (state.planFile.empty()) {
    proposed = ProposedPlanName(state);
    if (!proposed.empty()) proposed += suffix;
  }
  for (;;) {
    const std::optional<std::string> start = StartFolder(progress);
    if (!start) return false;
    const auto chosen = files.ChooseFileToSave(branchwick_message::kSavePlanTitle, *start, PlanFileFilters(),
                                               suffix.substr(1), proposed);
    if (!chosen) return false;
    KeepPlanFolder(*chosen);
    const SaveResult result = SavePlanFileAsking(*chosen, ReplaceFileQuestion(*chosen), state, dialogs, progress);
    if (result != SaveResult::NotReplaced) return result == SaveResult::Saved;
    proposed = platform::LastComponent(*chosen);
  }
}

bool RunSaveCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                    platform::WorkProgress* progress) {
  if (state.planFile.empty()) return RunSaveAsCommand(state, dialogs, files, progress);
  // Its own file: replaced without a question, as a document is saved.
  return SavePlanFileAsking(state.planFile, std::nullopt, state, dialogs, progress) == SaveResult::Saved;
}

bool MayClosePlan(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files,
                  CommandWindows& windows, platform::WorkProgress* progress) {
  if (state.planFile.empty() || !state.planFileOutdated) return true;
  switch (windows.AskSaveChanges(
      Lines(std::string(platform::LastComponent(state.planFile)), branchwick_message::kAskSaveChanges))) {
    case SaveChanges::Save:
      return RunSaveCommand(state, dialogs, files, progress);
    case SaveChanges::DontSave:
      return true;
    case SaveChanges::Cancel:
      return false;
  }
  return false;
}

std::optional<std::string> OpenIfPlanFile(const std::string& given, AppState& state, platform::UserDialogs& dialogs,
                                          platform::WorkProgress* progress) {
  struct GivenPath {
    std::string path;
    std::optional<PlanFileRead> plan;
  };
  // The long form looks the path up, so it too may wait on a share.
  std::optional<GivenPath> read = OnFileBeside(given, progress, [given] {
    GivenPath read{path::ExpandLongPath(given), std::nullopt};
    if (IsPlanFileName(read.path)) read.plan = ReadPlanFile(read.path);
    return read;
  });
  // Stopped: nothing changes.
  if (!read) return std::nullopt;
  // A folder of that name is a source folder like any other.
  if (!read->plan || read->plan->problem == platform::ReadProblem::Folder) return std::move(read->path);
  PutInPlace(read->path, std::move(*read->plan), state, dialogs);
  return std::nullopt;
}

}  // namespace commands
