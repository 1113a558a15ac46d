#include "platform/qt/window_program.h"

#include <QApplication>
#include <cstdlib>

#include "platform/clipboard/qt_platform_choice.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/thread_refusal.h"
#include "platform/tool/terminal_dialogs.h"
#include "shared/shared_messages.h"

namespace platform {

int RunWindowProgram(const char* program, const std::string& caption, const std::string& noDisplay,
                     const QString& iconResource, const std::function<int()>& run) {
  EndWhenThreadsRefused(caption, shared_message::kNoThreads);
  // A platform the user named (offscreen for pictures, say) is theirs to keep.
  const bool chosenHere = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  if (chosenHere) {
    qputenv("QT_QPA_PLATFORM",
            QtPlatformsToTry(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR")).c_str());
  }
  int argc = 1;
  char* argv[] = {const_cast<char*>(program), nullptr};
  QApplication app(argc, argv);
  if (chosenHere && QGuiApplication::platformName() == QLatin1String("offscreen")) {
    TerminalDialogs(caption).ShowMessage(noDisplay);
    return 1;
  }
  PrepareApplication(app, iconResource);
  return run();
}

}  // namespace platform
