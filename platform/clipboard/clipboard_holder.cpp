#include "platform/clipboard/clipboard_holder.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clipboard/held_contents.h"
#include "platform/clipboard/holder_launch.h"
#include "platform/clipboard/qt_clipboard.h"
#include "platform/path_syntax.h"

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

// How long a holder that lost the clipboard without being told may linger.
constexpr int kOwnerCheckIntervalMs = 200;

// The kernel's name of the process (top, a system monitor) is the last part
// of the name it was started with, not "exe" of the link it was started through.
void TakeProgramName(const char* name) {
  const std::string last(LastComponent(name));
  ::prctl(PR_SET_NAME, last.c_str(), 0, 0, 0);
}

// Once another program owns the clipboard there is nothing left to serve or
// to hand to a clipboard manager, which Qt's own ending may try and wait for.
[[noreturn]] void EndHolding() { ::_exit(0); }

// Asks the X server itself. Qt's own belief is not enough: of two takes made
// at the same moment the server ignores the one with the older time stamp,
// and its program is never told, so it would go on holding forever.
class ServerOwnership {
 public:
  ServerOwnership() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 != nullptr ? x11->connection() : nullptr;
    if (connection_ == nullptr) return;
    constexpr char kName[] = "CLIPBOARD";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(kName), kName), nullptr);
    if (atom != nullptr) clipboard_ = atom->atom;
    std::free(atom);
  }

  // True while the owner is a window of this program's own connection.
  bool Owned() const {
    if (connection_ == nullptr || clipboard_ == XCB_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
    const xcb_window_t owner = reply != nullptr ? reply->owner : XCB_NONE;
    std::free(reply);
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    return owner != XCB_NONE && (owner & ~setup->resource_id_mask) == setup->resource_id_base;
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t clipboard_ = XCB_NONE;
};

}  // namespace

bool IsClipboardHolderCall(int argc, const char* const* argv) {
  return argc == 2 && argv[1] == kClipboardHolderArgument && IsPipe(STDIN_FILENO) && IsPipe(STDOUT_FILENO);
}

int RunClipboardHolder(int& argc, char** argv) {
  TakeProgramName(argv[0]);
  const std::optional<HeldContents> contents = UnpackHeldContents(ReadAll(STDIN_FILENO));
  if (!contents) return 1;
  ChooseDesktopPlatform();
  // The holder has no window: GTK's platform theme must not register it on the
  // accessibility bus, nor may Qt's (see the end).
  qputenv("NO_AT_BRIDGE", "1");
  QGuiApplication app(argc, argv);
  QtClipboard clipboard;
  if (clipboard.Offer(*contents) != ClipboardStatus::Ok) return 1;
  // Reported even when another take won at the same moment: the text was set
  // and at once replaced, as if the other copy had come a little later.
  if (!Report()) return 1;
  Detach();
  const ServerOwnership ownership;
  if (!ownership.Owned()) EndHolding();
  const auto endWhenNotOwner = [&ownership] {
    if (!ownership.Owned()) EndHolding();
  };
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &app, endWhenNotOwner);
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &app, endWhenNotOwner);
  check.start(kOwnerCheckIntervalMs);
  // Not QGuiApplication::exec, which first joins the accessibility bus: a
  // screen reader would list the windowless holder as an application, and a
  // bus slow to answer would keep it from noticing that it lost the clipboard.
  return QCoreApplication::exec();
}

}  // namespace platform
