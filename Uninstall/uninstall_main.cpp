// Uninstall: shows Form1 and runs only in its event handlers until it closes.
#include <QApplication>

#include "Uninstall/uninstall_window.h"
#include "platform/file_system.h"
#include "platform/qt/window_program.h"
#include "platform/standard_streams.h"
#include "shared/shared_messages.h"

int main(int, char** argv) {
  platform::OpenMissingStandardStreams();
  return platform::RunWindowProgram(argv[0], "Branchwick_Uninstall", shared_message::kNoDisplay,
                                    QStringLiteral(":/uninstall_icon.svg"), [] {
                                      // Built inside the callback because a widget needs an
                                      // existing QApplication. As a local it lives through the
                                      // whole event loop and is destroyed before the callback
                                      // hands back the loop's exit code.
                                      UninstallWindow form1(platform::RunningProgramFolder());
                                      form1.show();
                                      return QApplication::exec();
                                    });
}
