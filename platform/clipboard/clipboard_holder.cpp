#include "platform/clipboard/clipboard_holder.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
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
#include "platform/qt/thread_refusal.h"
#include "shared/shared_messages.h"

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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

// Asks the X server itself. Qt's own belief is not enough: of two takes made
// at the same moment the server ignores the one with the older time stamp,
// and its program is never told, so it would go on holding forever.
class ServerOwnership {
 public:
  ServerOwnership() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 != nullptr ? x11->connection() : nullptr;
    if (connection_ != nullptr) clipboard_ = Atom(connection_, "CLIPBOARD");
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

// A reader asks for every type it wants in one MULTIPLE request, as pairs of
// a type and a property; Qt serves all of them in turn before anything else,
// one conversion of the whole held text each. No reader wants more than the
// few types held, so a longer list is refused whole, before Qt sees it.
class MultipleRequestCap : public QAbstractNativeEventFilter {
 public:
  MultipleRequestCap() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 != nullptr ? x11->connection() : nullptr;
    if (connection_ != nullptr) multiple_ = Atom(connection_, "MULTIPLE");
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (multiple_ == XCB_NONE || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_SELECTION_REQUEST) return false;
    const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
    if (request->target != multiple_ || request->property == XCB_NONE || !Overlong(*request)) return false;
    Refuse(*request);
    return true;
  }

 private:
  // A reader that wants each of the nine types held asks nine pairs; a pair of
  // a text type may cost a conversion of the whole text. Twice that, no more.
  static constexpr uint32_t kMostPairs = 16;

  bool Overlong(const xcb_selection_request_event_t& request) const {
    // Two atoms a pair, four bytes each: only whether more follows is read.
    const xcb_get_property_cookie_t asked = xcb_get_property(connection_, 0, request.requestor, request.property,
                                                             XCB_GET_PROPERTY_TYPE_ANY, 0, 2 * kMostPairs);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, asked, nullptr);
    const bool overlong = reply != nullptr && reply->bytes_after > 0;
    std::free(reply);
    return overlong;
  }

  void Refuse(const xcb_selection_request_event_t& request) const {
    xcb_selection_notify_event_t refusal{};
    refusal.response_type = XCB_SELECTION_NOTIFY;
    refusal.time = request.time;
    refusal.requestor = request.requestor;
    refusal.selection = request.selection;
    refusal.target = request.target;
    refusal.property = XCB_NONE;
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&refusal));
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t multiple_ = XCB_NONE;
};

}  // namespace

bool IsClipboardHolderCall(int argc, const char* const* argv) {
  return argc == 2 && argv[1] == kClipboardHolderArgument && IsPipe(STDIN_FILENO) && IsPipe(STDOUT_FILENO);
}

int RunClipboardHolder(int& argc, char** argv) {
  TakeProgramName(argv[0]);
  const std::optional<HeldContents> contents = UnpackHeldContents(ReadAll(STDIN_FILENO));
  if (!contents) return 1;
  // Before the report: a holder without the threads it needs would own the
  // clipboard but never answer, so its launcher hears at once that it failed.
  EndWhenThreadsRefused(std::string(LastComponent(argv[0])), shared_message::kNoThreads);
  ChooseDesktopPlatform();
  // The holder has no window: GTK's platform theme must not register it on the
  // accessibility bus, nor may Qt's (see the end).
  qputenv("NO_AT_BRIDGE", "1");
  QGuiApplication app(argc, argv);
  MultipleRequestCap cap;
  app.installNativeEventFilter(&cap);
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
