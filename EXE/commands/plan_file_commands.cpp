/*
 * Moves plans between the list and files. Opening reads the whole file, turns it into entries in
 * plan order and only then touches the state, so each failure on the way leaves the current plan
 * in place. Saving checks what already stands at the path before it writes. The menu commands only
 * add a file dialog in front of these two steps, while a dropped or command-line path goes
 * straight to opening.
 */
#include "EXE/commands/plan_file_commands.h"

#include <optional>

#include "EXE/commands/plan_text_reading.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "shared/plan_order.h"
#include "EXE/plan/plan_text.h"
#include "platform/text_files.h"
#include "shared/folder_list_text.h"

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

// The file's entries in plan order; nothing after its message. A text file
// reads as a pasted text does, unless it is a plan file by its lines (a plan
// saved as text opens as that plan); a plan file reads as it was written.
std::optional<std::vector<std::string>> ReadPlanEntries(const std::string& path, const std::string& text,
                                                        platform::UserDialogs& dialogs) {
  // The name alone does not decide: a .txt file with plan-file lines skips this branch and is read
  // as a plan below, and so is a file with any other ending.
  if (IsTextFileName(path) && !plan_file::HasPlanFileLines(text)) {
    // A NUL byte is valid UTF-8, so the encoding check alone would let it through.
    if (text.find('\0') != std::string::npos || !folder_list_text::IsUtf8(text)) {
      dialogs.ShowMessage(Lines(path, branchwick_message::kPlanFileNotText));
      return std::nullopt;
    }
    plan_text::ReadResult read = plan_text::ReadPlanText(text);
    if (read.failed) {
      dialogs.ShowMessage(Lines(path, plan_text::ErrorMessage(read.error)));
      return std::nullopt;
    }
    // One refused name rejects the whole file, unlike a paste, which leaves that name out and
    // takes the rest. Only the first is reported.
    if (!read.refused.empty()) {
      dialogs.ShowMessage(Lines(path, RefusedNameMessage(read.refused.front())));
      return std::nullopt;
    }
    // The text may list its entries in another order, and OpenPlanFile tells the list that no
    // sorting is needed.
    plan_order::StableSort(read.entries);
    // A member of a local is not moved implicitly on return; without std::move the whole vector
    // would be copied.
    return std::move(read.entries);
  }
  plan_file::ReadPlan plan = plan_file::ReadPlanText(text);
  if (plan.problem == plan_file::Problem::NotText) {
    dialogs.ShowMessage(Lines(path, branchwick_message::kPlanFileNotText));
    return std::nullopt;
  }
  if (plan.problem == plan_file::Problem::RefusedName) {
    dialogs.ShowMessage(Lines(path, RefusedLineMessage(plan.line)));
    return std::nullopt;
  }
  return std::move(plan.entries);
}

}  // namespace

std::vector<platform::FileFilter> PlanFileFilters() {
  return {{branchwick_message::kPlanFilter, {"*" + std::string(plan_file::kSuffix)}},
          {branchwick_message::kTextFilter, {"*.txt"}},
          {branchwick_message::kAllFilesFilter, {"*"}}};
}

bool OpenPlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs) {
  // The size limit is handed to the reader, so an oversized file comes back as a problem instead
  // of as text.
  const platform::FileText file = platform::ReadWholeFile(path, plan_file::kMaxFileBytes);
  if (file.problem != platform::ReadProblem::None) {
    dialogs.ShowMessage(ReadProblemMessage(path, file));
    return false;
  }
  std::optional<std::vector<std::string>> entries = ReadPlanEntries(path, file.text, dialogs);
  if (!entries) return false;
  // Reached only with entries in hand; clearing any earlier would lose the plan when the file is
  // bad.
  state.form.LstFolder.Clear();
  // Read in plan order already: no second sort.
  state.form.LstFolder.ReplaceRange(0, 0, std::move(*entries), false);
  // The old index belonged to the replaced plan and could point at an unrelated entry.
  state.selectedIndex = -1;
  state.form.txtPath[0] = path;
  return true;
}

bool SavePlanFile(const std::string& path, const AppState& state, platform::UserDialogs& dialogs) {
  const platform::FileKind kind = platform::KindOfFile(path);
  // Refused before the question below, so the user is never asked to replace something that cannot
  // be replaced.
  if (kind == platform::FileKind::Folder || kind == platform::FileKind::Special) {
    dialogs.ShowMessage(Lines(path, branchwick_message::kSaveTargetNotFile));
    return false;
  }
  // A path that is neither refused above nor a regular file goes on to the write without a
  // question.
  if (kind == platform::FileKind::Regular &&
      dialogs.AskYesNo(Lines(path, branchwick_message::kAskReplaceFile)) == platform::Answer::No) {
    return false;
  }
  // Returns 0 on success, otherwise the error number that SystemReason puts into words.
  const int error = platform::ReplaceFileText(path, plan_file::PlanText(state.form.LstFolder));
  if (error != 0) {
    dialogs.ShowMessage(Lines(Lines(path, branchwick_message::kPlanSaveFailed), platform::SystemReason(error)));
    return false;
  }
  return true;
}

void RunOpenCommand(AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files) {
  const auto chosen = files.ChooseFileToOpen(branchwick_message::kOpenPlanTitle, {}, PlanFileFilters());
  if (chosen) OpenPlanFile(*chosen, state, dialogs);
}

void RunSaveAsCommand(const AppState& state, platform::UserDialogs& dialogs, platform::FileDialogs& files) {
  // The default suffix is passed without the first character of kSuffix, whereas the filter needs
  // the suffix whole after its "*".
  const auto chosen = files.ChooseFileToSave(branchwick_message::kSavePlanTitle, {}, PlanFileFilters(),
                                             std::string(plan_file::kSuffix.substr(1)));
  if (chosen) SavePlanFile(*chosen, state, dialogs);
}

bool OpenIfPlanFile(const std::string& path, AppState& state, platform::UserDialogs& dialogs) {
  if (path.empty() || platform::KindOfFile(path) != platform::FileKind::Regular) return false;
  // The result is ignored on purpose: a regular file that fails to open has already had its
  // message, and returning false would send it on as a source folder.
  OpenPlanFile(path, state, dialogs);
  return true;
}

}  // namespace commands
