// Setup: shows Form1 and runs only in its event handlers until it closes.
#include <QApplication>

#include "Install/setup_window.h"
#include "platform/file_system.h"
#include "platform/qt/qt_look.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  platform::OpenMissingStandardStreams();
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QStringLiteral(":/setup_icon.svg"));
  // The shortcut library is one of the install files and lies beside Setup.
  SetupWindow form1(platform::RunningProgramFolder());
  form1.show();
  return QApplication::exec();
}
