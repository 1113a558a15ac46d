// Branchwick: plans a tree of empty folders and creates it.
#include <QApplication>

#include "EXE/commands/source_input.h"
#include "EXE/plan/app_state.h"
#include "EXE/windows/main_window.h"
#include "platform/clipboard/clipboard_holder.h"
#include "platform/qt/window_program.h"
#include "platform/standard_streams.h"
#include "shared/shared_messages.h"

int main(int argc, char** argv) {
  // Also the first step of the holder that keeps a copied plan on the clipboard.
  platform::OpenMissingStandardStreams();
  if (platform::IsClipboardHolderCall(argc, argv)) {
    int holderArgc = 1;
    return platform::RunClipboardHolder(holderArgc, argv);
  }
  // Every argument is the user's path; Qt gets the program name only.
  return platform::RunWindowProgram(argv[0], "Branchwick", shared_message::kNoDisplay,
                                    QStringLiteral(":/branchwick/branchwick.svg"), [&] {
                                      AppState state;
                                      commands::StartUp(state);
                                      MainWindow form1(state);
                                      // The load runs before the window shows, so its message comes first.
                                      form1.Load(argc, argv);
                                      form1.show();
                                      return QApplication::exec();
                                    });
}
