#include "platform/clipboard/x_selection_reader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// A piece of a property read at once, in the 32-bit units the server counts in.
constexpr std::uint32_t kPieceWords = 1 << 18;
// How often the window is told while the owner is waited for.
constexpr int kSliceMilliseconds = 20;

using Clock = std::chrono::steady_clock;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, &screenNumber_)) {}
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  ~Display() { xcb_disconnect(connection_); }

  bool Usable() const { return xcb_connection_has_error(connection_) == 0 && Screen() != nullptr; }
  xcb_connection_t* Get() const { return connection_; }

  xcb_screen_t* Screen() const {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int skip = screenNumber_; screens.rem > 0 && skip > 0; --skip) xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data : nullptr;
  }

  xcb_atom_t Atom(const std::string& name) const {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }

 private:
  int screenNumber_ = 0;
  xcb_connection_t* connection_;
};

enum class Wait { Event, NoAnswer, Stopped };

// The next event, telling the window meanwhile; nothing when the owner
// stays silent past the deadline, the connection breaks or a stop is asked.
ReplyPtr<xcb_generic_event_t> NextEvent(const Display& display, Clock::time_point deadline, WorkProgress* progress,
                                        Wait& wait) {
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(display.Get())) {
      wait = Wait::Event;
      return ReplyPtr<xcb_generic_event_t>(event);
    }
    if (progress != nullptr) {
      progress->FoldersSoFar(0);
      if (progress->StopRequested()) {
        wait = Wait::Stopped;
        return nullptr;
      }
    }
    if (xcb_connection_has_error(display.Get()) != 0 || Clock::now() >= deadline) {
      wait = Wait::NoAnswer;
      return nullptr;
    }
    pollfd socket{xcb_get_file_descriptor(display.Get()), POLLIN, 0};
    ::poll(&socket, 1, kSliceMilliseconds);
  }
}

Clock::time_point AnswerDeadline() { return Clock::now() + std::chrono::milliseconds(kSelectionAnswerMilliseconds); }

enum class Taken { Ok, TooLarge, Failed };

// Appends the property's value to `bytes` piece by piece, then deletes it
// (which asks an owner sending in pieces for the next). Its size is known
// from the first piece, so a value past the bound is never read.
Taken TakeProperty(const Display& display, xcb_window_t window, xcb_atom_t property, std::size_t maxBytes,
                   std::string& bytes, xcb_atom_t& type) {
  xcb_connection_t* connection = display.Get();
  for (std::uint32_t offset = 0;; offset += kPieceWords) {
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, offset, kPieceWords),
        nullptr));
    if (!reply) return Taken::Failed;
    type = reply->type;
    const std::size_t length = std::size_t{reply->value_len} * (reply->format / 8);
    if (bytes.size() + length + reply->bytes_after > maxBytes) return Taken::TooLarge;
    bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    if (reply->bytes_after == 0) break;
  }
  xcb_delete_property(connection, window, property);
  xcb_flush(connection);
  return Taken::Ok;
}

SelectionEnd Ended(Wait wait) { return wait == Wait::Stopped ? SelectionEnd::Stopped : SelectionEnd::NoAnswer; }

SelectionEnd Ended(Taken taken) { return taken == Taken::TooLarge ? SelectionEnd::TooLarge : SelectionEnd::NoAnswer; }

// The pieces of an owner that sends in pieces, each announced by a new value
// of the property, up to the empty one that ends them.
SelectionEnd TakePieces(const Display& display, xcb_window_t window, xcb_atom_t property, std::size_t maxBytes,
                        WorkProgress* progress, std::string& bytes) {
  for (;;) {
    Wait wait = Wait::Event;
    const ReplyPtr<xcb_generic_event_t> event = NextEvent(display, AnswerDeadline(), progress, wait);
    if (!event) return Ended(wait);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (notify->atom != property || notify->state != XCB_PROPERTY_NEW_VALUE) continue;
    const std::size_t before = bytes.size();
    xcb_atom_t type = XCB_ATOM_NONE;
    const Taken taken = TakeProperty(display, window, property, maxBytes, bytes, type);
    if (taken != Taken::Ok) return Ended(taken);
    // Gone again before it was read: the next new value brings it.
    if (type == XCB_ATOM_NONE) continue;
    if (bytes.size() == before) return SelectionEnd::Read;
  }
}

}  // namespace

SelectionRead ReadSelection(const std::string& type, std::size_t maxBytes, WorkProgress* progress) {
  const Display display;
  if (!display.Usable()) return {SelectionEnd::NoDisplay, {}};
  xcb_connection_t* connection = display.Get();
  const xcb_screen_t* screen = display.Screen();
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    screen->root_visual, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t clipboard = display.Atom("CLIPBOARD");
  const xcb_atom_t target = display.Atom(type);
  const xcb_atom_t property = display.Atom("BRANCHWICK_SELECTION");
  const xcb_atom_t pieces = display.Atom("INCR");
  xcb_convert_selection(connection, window, clipboard, target, property, XCB_CURRENT_TIME);
  xcb_flush(connection);

  const Clock::time_point deadline = AnswerDeadline();
  for (;;) {
    Wait wait = Wait::Event;
    const ReplyPtr<xcb_generic_event_t> event = NextEvent(display, deadline, progress, wait);
    if (!event) return {Ended(wait), {}};
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
    if (notify->requestor != window || notify->selection != clipboard) continue;
    if (notify->property == XCB_ATOM_NONE) return {SelectionEnd::Refused, {}};
    SelectionRead read;
    xcb_atom_t valueType = XCB_ATOM_NONE;
    const Taken taken = TakeProperty(display, window, property, maxBytes, read.bytes, valueType);
    if (taken != Taken::Ok) return {Ended(taken), {}};
    if (valueType != pieces) return read;
    // The value of INCR is a lower bound of the size: past the bound, no piece is asked for.
    std::uint32_t atLeast = 0;
    if (read.bytes.size() >= sizeof atLeast) std::memcpy(&atLeast, read.bytes.data(), sizeof atLeast);
    if (atLeast > maxBytes) return {SelectionEnd::TooLarge, {}};
    read.bytes.clear();
    read.bytes.reserve(atLeast);
    const SelectionEnd end = TakePieces(display, window, property, maxBytes, progress, read.bytes);
    if (end != SelectionEnd::Read) return {end, {}};
    return read;
  }
}

}  // namespace platform
