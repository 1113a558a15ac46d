// The folder-list text as it comes off the clipboard: anything at all. The
// reader must end with a message or a list, and every path must survive its
// entry unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Make/folder_list_reader.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const std::string entry = folder_list_text::Entry(input);
  if (entry.find(folder_list_text::kEntryEnd) != entry.size() - 1) std::abort();
  if (folder_list_text::DecodePath(std::string_view(entry).substr(0, entry.size() - 1)) != input) {
    std::abort();
  }

  std::vector<std::string> folders;
  std::string text = input;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  const bool read = create::ReadFolderListText(folders, text, dialogs);
  // Success means folders and no message but refusals; failure always says why.
  if (read && folders.empty()) std::abort();
  if (!read && dialogs.Messages().empty()) std::abort();
  return 0;
}
