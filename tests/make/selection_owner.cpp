#include "tests/make/selection_owner.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Bytes set at once; more go in pieces.
constexpr std::size_t kPieceBytes = 1 << 18;

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
                            nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

}  // namespace

struct SelectionOwner::Display {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  xcb_window_t window = 0;
  xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, type = 0, pieces = 0;
  // A transfer in pieces under way.
  xcb_window_t requestor = 0;
  xcb_atom_t property = 0;
  std::size_t sent = 0;
  bool sending = false;

  ~Display() { xcb_disconnect(connection); }
};

SelectionOwner::SelectionOwner(std::string text, std::string type, Answer answer, std::size_t size, Piece piece)
    : text_(std::move(text)),
      type_(std::move(type)),
      answer_(answer),
      size_(size),
      piece_(std::move(piece)),
      display_(std::make_unique<Display>()) {
  Display& d = *display_;
  if (xcb_connection_has_error(d.connection) != 0) return;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(d.connection)).data;
  d.window = xcb_generate_id(d.connection);
  xcb_create_window(d.connection, XCB_COPY_FROM_PARENT, d.window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  d.clipboard = Atom(d.connection, "CLIPBOARD");
  d.targets = Atom(d.connection, "TARGETS");
  d.utf8 = Atom(d.connection, "UTF8_STRING");
  d.type = Atom(d.connection, type_);
  d.pieces = Atom(d.connection, "INCR");
  xcb_set_selection_owner(d.connection, d.window, d.clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(d.connection, xcb_get_selection_owner(d.connection, d.clipboard), nullptr);
  owns_ = owner != nullptr && owner->owner == d.window;
  std::free(owner);
  if (owns_) server_ = std::thread([this] { Serve(); });
}

SelectionOwner::~SelectionOwner() {
  leaving_ = true;
  if (server_.joinable()) server_.join();
}

void SelectionOwner::Serve() {
  Display& d = *display_;
  const auto set = [&](xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                       std::uint32_t count, const void* data) {
    xcb_change_property(d.connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count, data);
  };
  while (!leaving_) {
    xcb_generic_event_t* event = xcb_poll_for_event(d.connection);
    if (event == nullptr) {
      if (xcb_connection_has_error(d.connection) != 0) return;
      pollfd socket{xcb_get_file_descriptor(d.connection), POLLIN, 0};
      ::poll(&socket, 1, 20);
      continue;
    }
    const int kind = event->response_type & 0x7f;
    if (kind == XCB_SELECTION_REQUEST) {
      const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
      xcb_selection_notify_event_t notify{};
      notify.response_type = XCB_SELECTION_NOTIFY;
      notify.time = request->time;
      notify.requestor = request->requestor;
      notify.selection = request->selection;
      notify.target = request->target;
      notify.property = request->property;
      bool answer = true;
      if (request->target == d.targets) {
        const std::vector<xcb_atom_t> offered = {d.targets, d.utf8, d.type};
        set(request->requestor, request->property, XCB_ATOM_ATOM, 32, offered.size(), offered.data());
      } else if (request->target == d.utf8 && d.utf8 != d.type) {
        set(request->requestor, request->property, d.utf8, 8, text_.size(), text_.data());
      } else if (request->target == d.type && answer_ != Answer::Refuse && answer_ != Answer::Silent &&
                 size_ <= kPieceBytes) {
        const std::string bytes = piece_(0, size_);
        set(request->requestor, request->property, d.type, 8, bytes.size(), bytes.data());
      } else if (request->target == d.type && answer_ != Answer::Refuse && answer_ != Answer::Silent) {
        const std::uint32_t atLeast =
            answer_ == Answer::Give ? static_cast<std::uint32_t>(std::min<std::size_t>(size_, UINT32_MAX)) : 0;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(d.connection, request->requestor, XCB_CW_EVENT_MASK, &events);
        set(request->requestor, request->property, d.pieces, 32, 1, &atLeast);
        d.requestor = request->requestor;
        d.property = request->property;
        d.sent = 0;
        d.sending = true;
      } else if (request->target == d.type && answer_ == Answer::Silent) {
        answer = false;
      } else {
        notify.property = XCB_ATOM_NONE;
      }
      if (answer) {
        xcb_send_event(d.connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
      }
    } else if (kind == XCB_PROPERTY_NOTIFY && d.sending) {
      // The requestor deleted what came before: the next piece, an empty one at the end.
      const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (change->window == d.requestor && change->atom == d.property && change->state == XCB_PROPERTY_DELETE) {
        const std::size_t length = std::min(kPieceBytes, size_ - d.sent);
        const std::string bytes = length > 0 ? piece_(d.sent, length) : std::string();
        set(d.requestor, d.property, d.type, 8, bytes.size(), bytes.data());
        d.sent += length;
        if (length == 0) d.sending = false;
      }
    }
    std::free(event);
    xcb_flush(d.connection);
  }
}
