#pragma once

#include <string>
#include <vector>

#include "platform/user_dialogs.h"

namespace create {

// Appends the usable folders of a folder-list text, decoded; files are passed
// over, read-only and hidden folders refused with their message. An entry
// that is not an absolute path is malformed like one that names nothing. The text is
// consumed (empty on success). False after its message.
bool ReadFolderListText(std::vector<std::string>& list, std::string& text, platform::UserDialogs& dialogs);

// The entries joined into one folder-list text.
bool JoinFolderList(const std::vector<std::string>& entries, std::string& text, platform::UserDialogs& dialogs);

}  // namespace create
