#include "platform/qt/window_program.h"

#include <unistd.h>

#include <QApplication>
#include <cstdlib>

#include "platform/clipboard/qt_platform_choice.h"
#include "platform/qt/qt_look.h"
#include "platform/tool/terminal_dialogs.h"
#include "platform/write_all.h"
#include "shared/shared_messages.h"

namespace platform {
namespace {

// What the handler writes; made before Qt may need it, so the handler only writes.
std::string refusalText;
QtMessageHandler earlierHandler = nullptr;

// Qt says so only in the message QThread::start gives, from the thread that asked.
void EndOnThreadRefusal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
    WriteAll(STDERR_FILENO, refusalText);
    ::_exit(1);
  }
  if (earlierHandler != nullptr) earlierHandler(type, context, message);
}

}  // namespace

void EndWhenThreadsRefused(const std::string& caption, const std::string& message) {
  refusalText = caption + ": " + message + "\n";
  const QtMessageHandler earlier = qInstallMessageHandler(EndOnThreadRefusal);
  if (earlier != EndOnThreadRefusal) earlierHandler = earlier;
}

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
