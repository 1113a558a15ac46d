#include "uninstall_form.h"

#include "uninstall_run.h"

namespace uninstall_form {

void okClicked(UninstallState& state, platform::UserDialogs& dialogs, const std::optional<std::string>& ownFolder) {
  if (UninstallSuite(state, ownFolder)) {
    dialogs.ShowMessage("アンインストールが完了しました。" + std::string(platform::kLineBreak) +
                        "完全に削除する場合はUninstallも削除して下さい。");
  } else {
    dialogs.ShowMessage("アンインストールに失敗しました。");
  }
}

}  // namespace uninstall_form
