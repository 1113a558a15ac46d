#include "Install/setup_form.h"

#include "Install/setup_messages.h"
#include "Install/setup_run.h"
#include "platform/path_syntax.h"
#include "platform/shortcuts/user_folders.h"
#include "shared/install/install_lists.h"

namespace setup_form {

void Load(SetupState& state) {
  const auto parent = platform::DefaultInstallParent();
  // No separator is inserted, so the parent must end with one. Without a parent the path stays
  // empty, which OK answers with the empty path message.
  state.pathText = parent ? *parent + install_lists::kInstallFolderName : std::string();
}

void BrowseInstallFolder(SetupState& state, platform::UserDialogs& dialogs) {
  // No folder is remembered: the picker always starts at its own default.
  const auto picked = dialogs.PickFolder(setup_message::kPickInstallFolder, "");
  // Without a pick the previous path stands.
  if (!picked) return;
  std::string text = *picked;
  if (!text.ends_with(platform::kSeparator)) text += platform::kSeparator;
  state.pathText = text + install_lists::kInstallFolderName;
}

bool ClickOk(SetupState& state, platform::UserDialogs& dialogs, platform::ShortcutLibrary& library) {
  if (!setup::InstallSuite(state, dialogs, library)) return false;
  dialogs.ShowMessage(setup_message::kInstalled);
  return true;
}

}  // namespace setup_form
