#pragma once

#include <string>
#include <vector>

#include "platform/clipboard/clipboard.h"
#include "platform/user_dialogs.h"

namespace copy {

// Copy's whole run: the folders of the command line onto the clipboard as one
// folder-list text. The clipboard is touched only once a folder was found.
bool CopyFolderList(const std::vector<std::string>& items, platform::Clipboard& clipboard,
                    platform::UserDialogs& dialogs);

// Puts the entries, joined, on the clipboard; false after its message.
bool WriteFolderListText(const std::vector<std::string>& list, platform::Clipboard& clipboard,
                         platform::UserDialogs& dialogs);

}  // namespace copy
