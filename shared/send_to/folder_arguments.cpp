#include "shared/send_to/folder_arguments.h"

#include "platform/file_system.h"
#include "shared/making/path_routines.h"
#include "shared/names/folder_list_text.h"
#include "shared/names/uri_text.h"
#include "shared/send_to/sendto_messages.h"

namespace folder_arguments {

bool ParseFolderArguments(const std::vector<std::string>& items, std::vector<std::string>& list,
                          ReadOnlyHidden refuseReadOnlyHidden, platform::UserDialogs& dialogs) {
  std::span<const std::string> remaining(items);
  while (!remaining.empty()) {
    const std::string item = CutFirstArgument(remaining);
    if (uri_text::IsUri(item)) {
      // Only a location without a local path is still a URI here.
      const std::string lineBreak(platform::kLineBreak);
      dialogs.ShowMessage(sendto_message::kUnreachable + lineBreak + uri_text::ShownUri(item) + lineBreak +
                          sendto_message::kUnreachableHint);
      return false;
    }
    const std::string path = path::ExpandLongPath(item);
    const auto attributes = platform::FileAttributes(path);
    const auto digits = attributes ? path::AttributeDigits(*attributes) : std::nullopt;
    if (!digits) {
      dialogs.ShowMessage(sendto_message::kNameFailed);
      return false;
    }
    if (!path::IsFolderAttributes(*attributes)) continue;
    if (refuseReadOnlyHidden == ReadOnlyHidden::Refuse && path::IsReadOnlyOrHiddenDigits(*digits)) {
      // The item as the user gave it, before its expansion.
      dialogs.ShowMessage(std::string(sendto_message::kReadOnlyOrHidden) + std::string(platform::kLineBreak) + item);
      continue;
    }
    list.push_back(folder_list_text::Entry(path));
  }
  if (list.empty()) {
    dialogs.ShowMessage(sendto_message::kSelectFolders);
    return false;
  }
  return true;
}

std::string CutFirstArgument(std::span<const std::string>& remaining) {
  std::string item = remaining.front();
  remaining = remaining.subspan(1);
  return item;
}

}  // namespace folder_arguments
