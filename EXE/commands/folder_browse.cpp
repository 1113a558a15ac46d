#include "folder_browse.h"

#include <string>

#include "plan_operations.h"
#include "spaces.h"

namespace {

constexpr int kSource = 0;

}  // namespace

void BrowseForFolder(int index, AppState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  const bool source = index == kSource;
  const std::string title = source ? "コピー元フォルダを選択して下さい" : "コピー先フォルダを選択して下さい";
  std::string& remembered = source ? state.lastSourceFolder : state.lastDestinationFolder;
  const auto picked = dialogs.PickFolder(title, remembered);
  if (!picked) return;
  if (source) state.planMode = state.form.chkDir[1];
  std::string& box = state.form.txtPath[source ? 0 : 1];
  box = *picked;
  if (source) state.sourcePath = box;
  if (spaces::IsBlank(box)) {
    dialogs.ShowMessage("フォルダ検索に失敗しました。");
    return;
  }
  if (source) {
    if (BuildPlan(state.planMode, state, dialogs, progress)) remembered = *picked;
    return;
  }
  remembered = *picked;
  dialogs.MoveFocus("txtPath(1)");
}
