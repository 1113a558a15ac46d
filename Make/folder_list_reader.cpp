#include "Make/folder_list_reader.h"

#include "Make/create_messages.h"
#include "platform/file_system.h"
#include "platform/path_syntax.h"
#include "shared/making/path_routines.h"
#include "shared/names/folder_list_text.h"
#include "shared/send_to/sendto_messages.h"

namespace folder_list_reader {
namespace {

bool Refuse(const char* message, platform::UserDialogs& dialogs) {
  dialogs.ShowMessage(message);
  return false;
}

}  // namespace
}  // namespace folder_list_reader

namespace create {

bool ReadFolderListText(std::vector<std::string>& list, std::string& text, platform::UserDialogs& dialogs) {
  using folder_list_reader::Refuse;
  // Read by offset rather than cutting the front off each time, so a long text stays linear.
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find(folder_list_text::kEntryEnd, from);
    if (end == std::string::npos) return Refuse(create_message::kNoFolderToCreate, dialogs);
    const std::string path = folder_list_text::DecodePath(std::string_view(text).substr(from, end - from));
    from = end + 1;
    // A folder path is absolute: a relative entry, which Copy never writes,
    // would name a folder by where Create happens to run and lose its name.
    // No path holds a NUL; the system would read the text only up to it.
    const bool wellFormed = path.starts_with(platform::kSeparator) && path.find('\0') == std::string::npos;
    const auto attributes = wellFormed ? platform::FileAttributes(path) : std::nullopt;
    const auto digits = attributes ? path::AttributeDigits(*attributes) : std::nullopt;
    if (!digits) return Refuse(create_message::kPathFailed, dialogs);
    if (!path::IsFolderAttributes(*attributes)) continue;
    if (path::IsReadOnlyOrHiddenDigits(*digits)) {
      dialogs.ShowMessage(std::string(sendto_message::kReadOnlyOrHidden) + std::string(platform::kLineBreak) + path);
      continue;
    }
    if (list.size() == folder_list_text::kMaxEntries) return Refuse(create_message::kPathFailed, dialogs);
    list.push_back(path);
  }
  text.clear();
  if (list.empty()) return Refuse(create_message::kNoFolderToCreate, dialogs);
  return true;
}

bool JoinFolderList(const std::vector<std::string>& entries, std::string& text, platform::UserDialogs& dialogs) {
  text.clear();
  if (entries.size() > folder_list_text::kMaxEntries) {
    dialogs.ShowMessage(sendto_message::kNameFailed);
    return false;
  }
  for (const std::string& entry : entries) text += entry;
  return true;
}

}  // namespace create
