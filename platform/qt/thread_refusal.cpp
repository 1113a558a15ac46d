#include "platform/qt/thread_refusal.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>

#include "platform/write_all.h"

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

}  // namespace platform
