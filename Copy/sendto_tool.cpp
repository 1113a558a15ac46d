/*
 * Runs one tool inside a QApplication, with message boxes when a desktop is reachable and terminal
 * output otherwise.
 */
#include "sendto_tool.h"

#include <QApplication>

#include "qt_clipboard.h"
#include "qt_dialogs.h"
#include "qt_look.h"
#include "terminal_dialogs.h"

int RunSendToTool(const char* program, const std::string& caption,
                  const std::function<void(platform::UserDialogs&)>& run) {
  // QApplication picks its platform plugin while it is constructed, so this has to come first.
  platform::ChooseDesktopPlatform();
  // QApplication keeps references to argc and argv, so both must outlive it.
  int argc = 1;
  char* argv[] = {const_cast<char*>(program), nullptr};
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QString());
  if (platform::DesktopReachable()) {
    platform::QtDialogs dialogs(QString::fromStdString(caption), nullptr);
    run(dialogs);
  } else {
    TerminalDialogs dialogs(caption);
    run(dialogs);
  }
  return 0;
}
