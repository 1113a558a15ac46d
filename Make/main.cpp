// Create: recreates the folder structures named on the clipboard under each
// folder selected in the file manager. Reads the clipboard, never changes it.
#include "Make/paste_structures.h"
#include "Make/stop_report.h"
#include "platform/clipboard/qt_clipboard.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/qt/word_dialog.h"
#include "platform/qt/work_window.h"
#include "platform/standard_streams.h"
#include "platform/tool/sendto_tool.h"
#include "shared/selected_items.h"

int main(int argc, char** argv) {
  platform::OpenMissingStandardStreams();
  // The file manager names the selection by its arguments or its URI list.
  const auto items =
      selected_items::SelectedItems(platform::CommandLineItems(argc, argv), platform::FileManagerScriptSelection());
  return platform::RunSendToTool(argv[0], "Branchwick_Create", [&](platform::UserDialogs& dialogs) {
    platform::QtClipboard clipboard;
    PasteState state;
    const auto work =
        platform::WorkWindowOver(dialogs, QStringLiteral("Branchwick_Create"), platform::WorkKind::Paste, nullptr);
    // Create has no window of its own: 名前の入力 stands alone, as its message boxes do.
    platform::QtWordPrompt prompt(nullptr, QStringLiteral("Branchwick_Create"));
    const filled_names::FieldInputs fields{platform::Today(), prompt};
    const bool pasted = paste::PasteStructures(state, items, clipboard, dialogs, work.get(), &fields);
    paste::ReportStop(state, dialogs);
    return pasted;
  });
}
