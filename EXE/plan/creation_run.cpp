#include "creation_run.h"

#include "file_system.h"
#include "folder_tree_maker.h"
#include "path_levels.h"

namespace creation {
namespace {

constexpr const char* kNoDestination = "コピー先パスを入力して下さい。";
constexpr const char* kEmptyPlan = "作成するフォルダが存在しません。";
constexpr const char* kAskCreate = "は存在しません。作成しますか？";
constexpr const char* kPathNotFound = "指定されたパスが見つかりません。";
constexpr const char* kParentMissing =
    "存在してないフォルダの下に新規フォルダを作成しようとしました";
constexpr const char* kAlreadyExists = "ディレクトリが存在しています";
constexpr const char* kNameTooLong = "名前が長すぎます";
constexpr const char* kSucceeded = "作成に成功しました";

std::string withLineBreak(const std::string& first, const std::string& second) {
  return first + std::string(platform::kLineBreak) + second;
}

// The message for a failed creation of `entry`.
std::string failureMessage(int code, const std::string& entry) {
  switch (code) {
    case platform::creation_code::kPathNotFound:
      return kParentMissing;
    case platform::creation_code::kAlreadyExists:
      return withLineBreak(kAlreadyExists, entry);
    case platform::creation_code::kNameTooLong:
      return withLineBreak(kNameTooLong, entry);
    default:
      return std::to_string(code);
  }
}

bool destinationNotFound(const std::string& destination, platform::UserDialogs& dialogs) {
  dialogs.ShowMessage(withLineBreak(kPathNotFound, destination));
  dialogs.MoveFocus("txtPath(1)");
  return false;
}

}  // namespace
}  // namespace creation

bool ConfirmDestination(std::string& destination, AppState& state, platform::UserDialogs& dialogs) {
  if (destination.empty()) {
    dialogs.ShowMessage(creation::kNoDestination);
    dialogs.MoveFocus("txtPath(1)");
    return false;
  }
  if (state.form.LstFolder.Count() == 0) {
    dialogs.ShowMessage(creation::kEmptyPlan);
    return false;
  }
  const auto found = platform::LookUpPath(destination);
  if (!found) return creation::destinationNotFound(destination, dialogs);
  if (*found) return true;
  if (dialogs.AskYesNo(creation::withLineBreak(destination, creation::kAskCreate)) ==
      platform::Answer::No) {
    return false;
  }
  const std::string asTyped = destination;
  switch (CreatePathLevels(destination, dialogs)) {
    case PathLevelsResult::Attempted:
      return true;
    case PathLevelsResult::Refused:
      return false;
    case PathLevelsResult::LookupFailed:
      return creation::destinationNotFound(asTyped, dialogs);
  }
  return false;
}

bool CreatePlannedFolders(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  std::string destination = state.form.txtPath[1];
  if (!ConfirmDestination(destination, state, dialogs)) return false;
  const PlanList& list = state.form.LstFolder;
  FolderTreeMaker maker(destination);
  for (std::size_t i = 0; i < list.Count(); ++i) {
    // Stopped by the user: what was made stays, and there is no message.
    if (progress != nullptr && progress->StopRequested()) return false;
    const std::string& entry = list.TextAt(i);
    const int code = maker.Make(entry);
    if (code != platform::creation_code::kCreated) {
      dialogs.ShowMessage(creation::failureMessage(code, entry));
      return false;
    }
    if (progress != nullptr && (i + 1) % platform::WorkProgress::kReportEvery == 0)
      progress->FoldersSoFar(i + 1);
  }
  state.lastDestinationFolder = destination;
  return true;
}

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (CreatePlannedFolders(state, dialogs, progress)) dialogs.ShowMessage(creation::kSucceeded);
}
