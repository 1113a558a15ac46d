#include "clipboard_holder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cerrno>
#include <string>

#include "holder_launch.h"
#include "qt_clipboard.h"

namespace platform {
namespace {

bool IsPipe(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

bool Report() {
  ssize_t written;
  do {
    written = ::write(STDOUT_FILENO, &kHolderReadyReport, 1);
  } while (written < 0 && errno == EINTR);
  return written == 1;
}

// Nothing ties the holder to the terminal, the launcher's pipes or the folder
// it was started in (a removable disk must stay unmountable).
void Detach() {
  [[maybe_unused]] const int moved = ::chdir("/");
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  ::close(null);
}

}  // namespace

bool IsClipboardHolderCall(int argc, const char* const* argv) {
  return argc == 2 && argv[1] == kClipboardHolderArgument && IsPipe(STDIN_FILENO) &&
         IsPipe(STDOUT_FILENO);
}

int RunClipboardHolder(int& argc, char** argv) {
  const std::string text = ReadAll(STDIN_FILENO);
  ChooseDesktopPlatform();
  QGuiApplication app(argc, argv);
  QtClipboard clipboard;
  if (clipboard.SetText(text) != ClipboardStatus::Ok) return 1;
  QClipboard* selection = QGuiApplication::clipboard();
  QObject::connect(selection, &QClipboard::changed, &app, [selection](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !selection->ownsClipboard()) QCoreApplication::quit();
  });
  if (!Report()) return 1;
  Detach();
  return app.exec();
}

}  // namespace platform
