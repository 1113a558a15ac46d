// Copy: the folders selected in the file manager onto the clipboard. The same
// program, started with the hidden holder argument, keeps the text alive.
#include "Copy/copy_folder_list.h"
#include "platform/clipboard/clipboard_holder.h"
#include "platform/clipboard/holding_clipboard.h"
#include "platform/command_line.h"
#include "platform/standard_streams.h"
#include "platform/tool/sendto_tool.h"
#include "shared/send_to/selected_items.h"

int main(int argc, char** argv) {
  // Also the holder's first step: it detaches onto 0, 1 and 2 later.
  platform::OpenMissingStandardStreams();
  if (platform::IsClipboardHolderCall(argc, argv)) {
    int holderArgc = 1;
    return platform::RunClipboardHolder(holderArgc, argv);
  }
  // The file manager names the selection by its arguments or its URI list.
  const auto items =
      selected_items::SelectedItems(platform::CommandLineItems(argc, argv), platform::FileManagerScriptSelection());
  return platform::RunSendToTool(argv[0], "Branchwick_Copy", [&](platform::UserDialogs& dialogs) {
    platform::HoldingClipboard clipboard;
    return copy::CopyFolderList(items, clipboard, dialogs);
  });
}
