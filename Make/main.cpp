// Create: recreates the folder structures named on the clipboard under each
// folder selected in the file manager. Reads the clipboard, never changes it.
// Started by the template entry, it makes a chosen template there instead.
#include <QApplication>
#include <cstdlib>
#include <string_view>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "Make/stop_report.h"
#include "Make/template_window.h"
#include "platform/clipboard/qt_clipboard.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/login_name.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/word_dialog.h"
#include "platform/qt/work_window.h"
#include "platform/standard_streams.h"
#include "platform/tool/sendto_tool.h"
#include "shared/send_to/selected_items.h"

namespace {

// The file manager's entry フォルダ構成テンプレート sets it; the selection comes as for a paste.
bool TemplateWindowAsked() {
  const char* asked = std::getenv("BRANCHWICK_TEMPLATE_WINDOW");
  return asked != nullptr && std::string_view(asked) == "1";
}

// An entry that fills in what is missing sets it: a planned folder that
// exists is entered instead of numbered.
bool FillInAsked() {
  const char* asked = std::getenv("BRANCHWICK_FILL_IN");
  return asked != nullptr && std::string_view(asked) == "1";
}

// The selected folders are read as a paste reads its targets, with the same
// messages, before the window opens on them.
bool MakeTemplateUnder(const std::vector<std::string>& items, platform::UserDialogs& dialogs) {
  if (!platform::MessageBoxesShow()) {
    dialogs.ShowMessage(create_message::kNoDisplayForWindow);
    return false;
  }
  std::vector<std::string> targets;
  if (!template_window::ReadTargets(items, targets, dialogs)) return false;
  platform::QtFileDialogs files(nullptr);
  // A filling beside the window thread may outlast the window by a moment.
  static remembered_answers::StateFileMemory answers;
  const auto fields = [](platform::WordPrompt& prompt) {
    return filled_names::FieldInputs{.today = platform::Today(),
                                     .prompt = prompt,
                                     .userName = platform::LoginName(),
                                     .memory = &answers};
  };
  template_window::TemplateWindow window(std::move(targets), fields, dialogs, files);
  window.show();
  QApplication::exec();
  // キャンセル is no failure; a run that did not make everything is.
  return window.Made() || !window.Finished();
}

}  // namespace

int main(int argc, char** argv) {
  platform::OpenMissingStandardStreams();
  // The file manager names the selection by its arguments or its URI list.
  const auto items =
      selected_items::SelectedItems(platform::CommandLineItems(argc, argv), platform::FileManagerScriptSelection());
  if (TemplateWindowAsked()) {
    return platform::RunSendToTool(argv[0], "Branchwick_Create",
                                   [&](platform::UserDialogs& dialogs) { return MakeTemplateUnder(items, dialogs); });
  }
  return platform::RunSendToTool(argv[0], "Branchwick_Create", [&](platform::UserDialogs& dialogs) {
    platform::QtClipboard clipboard;
    PasteState state;
    state.fillInExisting = FillInAsked();
    const auto work =
        platform::WorkWindowOver(dialogs, QStringLiteral("Branchwick_Create"), platform::WorkKind::Paste, nullptr);
    // Create has no window of its own: 名前の入力 stands alone, as its message boxes do.
    platform::QtWordPrompt prompt(nullptr, QStringLiteral("Branchwick_Create"));
    remembered_answers::StateFileMemory answers;
    const filled_names::FieldInputs fields{.today = platform::Today(),
                                           .prompt = prompt,
                                           .userName = platform::LoginName(),
                                           .memory = &answers};
    const bool pasted = create::PasteStructures(state, items, clipboard, dialogs, work.get(), &fields);
    create::ReportStop(state, dialogs);
    return pasted;
  });
}
