#include "Copy/copy_folder_list.h"

#include "Copy/copy_messages.h"
#include "shared/names/folder_list_text.h"
#include "shared/send_to/folder_arguments.h"

namespace copy {

bool CopyFolderList(const std::vector<std::string>& items, platform::Clipboard& clipboard,
                    platform::UserDialogs& dialogs) {
  std::vector<std::string> list;
  if (!folder_arguments::ParseFolderArguments(items, list, folder_arguments::ReadOnlyHidden::Collect, dialogs))
    return false;
  return WriteFolderListText(list, clipboard, dialogs);
}

bool WriteFolderListText(const std::vector<std::string>& list, platform::Clipboard& clipboard,
                         platform::UserDialogs& dialogs) {
  // Checked before the clipboard changes: setting the text replaces the old
  // one in a single step, so a refused list leaves it as it was.
  if (list.size() > folder_list_text::kMaxEntries) {
    dialogs.ShowMessage(copy_message::kCopyFailed);
    return false;
  }
  std::string text;
  for (const std::string& entry : list) text += entry;
  if (clipboard.SetText(text) != platform::ClipboardStatus::Ok) {
    dialogs.ShowMessage(copy_message::kCopyFailed);
    return false;
  }
  return true;
}

}  // namespace copy
