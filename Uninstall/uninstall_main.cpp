// Uninstall: shows Form1 and runs only in its event handlers until it closes.
#include <QApplication>

#include "file_system.h"
#include "qt_look.h"
#include "standard_streams.h"
#include "uninstall_window.h"

int main(int argc, char** argv) {
  platform::OpenMissingStandardStreams();
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QStringLiteral(":/uninstall_icon.svg"));
  UninstallWindow form1(platform::RunningProgramFolder());
  form1.show();
  return QApplication::exec();
}
