// Setup: shows Form1 and runs only in its event handlers until it closes.
#include <QApplication>

#include "Install/setup_window.h"
#include "platform/file_system.h"
#include "platform/qt/window_program.h"
#include "platform/standard_streams.h"
#include "shared/shared_messages.h"

int main(int, char** argv) {
  platform::OpenMissingStandardStreams();
  return platform::RunWindowProgram(argv[0], "Branchwick_Setup", shared_message::kNoDisplay,
                                    QStringLiteral(":/setup_icon.svg"), [] {
                                      // The shortcut library is one of the install files and lies beside Setup.
                                      SetupWindow form1(platform::RunningProgramFolder());
                                      form1.show();
                                      return QApplication::exec();
                                    });
}
