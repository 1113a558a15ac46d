// Branchwick: plans a tree of empty folders and creates it.
#include <QApplication>

#include "EXE/commands/source_input.h"
#include "EXE/plan/app_state.h"
#include "EXE/windows/main_window.h"
#include "platform/qt/qt_look.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  platform::OpenMissingStandardStreams();
  // Qt takes the options it knows (-reverse, -style X, ...) out of the list it
  // is given; every argument is the user's path, so Qt gets the program name only.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  platform::PrepareApplication(app, QStringLiteral(":/branchwick/branchwick.svg"));
  AppState state;
  commands::StartUp(state);
  MainWindow form1(state);
  // The load runs before the window shows, so its message comes first.
  form1.Load(argc, argv);
  form1.show();
  return app.exec();
}
