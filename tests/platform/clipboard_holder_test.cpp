// The holder on the real display, asked by an X client of the test's own for
// many types in one request: a reader's few types are served, a list that
// would keep it converting for everyone else is refused whole, and the holder
// serves on.
#include <poll.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard/held_contents.h"
#include "platform/clipboard/holder_launch.h"
#include "shared/shared_messages.h"
#include "tests/support/process_limit.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

constexpr char kText[] = "/2026年度\n\t01_見積\n";
constexpr char kPlanType[] = "application/x-branchwick-plan";
constexpr char kPlan[] = "/2026年度\n/2026年度/01_見積\n";

// A window of its own on a connection of its own, that asks the CLIPBOARD's owner.
class SelectionAsker {
 public:
  SelectionAsker() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_flush(connection_);
  }
  SelectionAsker(const SelectionAsker&) = delete;
  SelectionAsker& operator=(const SelectionAsker&) = delete;
  ~SelectionAsker() { xcb_disconnect(connection_); }

  bool Connected() const { return window_ != XCB_NONE; }

  xcb_atom_t Atom(const char* name) const {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
  }

  // Asks for the pairs of a type and a property at once; the property the
  // answer names (XCB_NONE: refused), or nothing when no answer comes.
  std::optional<xcb_atom_t> AskMultiple(const std::vector<std::pair<xcb_atom_t, xcb_atom_t>>& pairs) {
    std::vector<xcb_atom_t> atoms;
    for (const auto& [type, property] : pairs) atoms.insert(atoms.end(), {type, property});
    const xcb_atom_t asked = Atom("BRANCHWICK_TEST_PAIRS");
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, asked, Atom("ATOM_PAIR"), 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_convert_selection(connection_, window_, Atom("CLIPBOARD"), Atom("MULTIPLE"), asked, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    constexpr int kAnswerWaitMs = 20000;
    pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool answer = (event->response_type & ~0x80) == XCB_SELECTION_NOTIFY;
        const xcb_atom_t property = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property;
        std::free(event);
        if (answer) return property;
      }
      if (::poll(&wait, 1, kAnswerWaitMs) <= 0) return std::nullopt;
    }
  }

  std::string Property(xcb_atom_t property) const {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_,
                                                             xcb_get_property(connection_, 0, window_, property,
                                                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                                                             nullptr);
    std::string value;
    if (reply != nullptr) {
      value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return value;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = XCB_NONE;
};

TEST(ClipboardHolder, ServesAReadersFewTypesAtOnceButRefusesAListThatWouldKeepEveryoneWaiting) {
  const platform::HeldContents held{kText, {{kPlanType, kPlan}}};
  ASSERT_TRUE(platform::LaunchClipboardHolder(x_peer::DistProgram("Branchwick"), "Branchwick",
                                              platform::PackHeldContents(held)));
  SelectionAsker asker;
  ASSERT_TRUE(asker.Connected());
  const xcb_atom_t text = asker.Atom("BRANCHWICK_TEST_TEXT");
  const xcb_atom_t plan = asker.Atom("BRANCHWICK_TEST_PLAN");
  const xcb_atom_t pairs = asker.Atom("BRANCHWICK_TEST_PAIRS");

  const auto few = asker.AskMultiple({{asker.Atom("UTF8_STRING"), text}, {asker.Atom(kPlanType), plan}});
  ASSERT_TRUE(few);
  EXPECT_EQ(*few, pairs);
  EXPECT_EQ(asker.Property(text), kText);
  EXPECT_EQ(asker.Property(plan), kPlan);

  const std::vector<std::pair<xcb_atom_t, xcb_atom_t>> many(2000, {asker.Atom("UTF8_STRING"), text});
  const auto refused = asker.AskMultiple(many);
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, static_cast<xcb_atom_t>(XCB_NONE));

  EXPECT_EQ(x_peer::ReadClipboard(), kText);
  x_peer::SetClipboard("someone else's text");
}

// Without the X event reader's thread the holder would own the clipboard and
// never answer: it says so and ends before its report instead.
TEST(ClipboardHolder, RefusedTheThreadsItNeedsEndsAtOnceWithoutAReport) {
  TempTree tree;
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  std::string command;
  for (const std::string& word : AtProcessLimit(1, x_peer::DistProgram("Branchwick"), tree)) command += word + " ";
  tree.MakeFile("holder", "#!/bin/sh\nexec " + command + "\"$1\" 2> \"$0.err\"\n");
  ASSERT_EQ(::chmod((tree / "holder").c_str(), 0755), 0);
  EXPECT_FALSE(platform::LaunchClipboardHolder(tree / "holder", "holder",
                                               platform::PackHeldContents({kText, {{kPlanType, kPlan}}})));
  std::ifstream err(tree / "holder.err");
  std::ostringstream said;
  said << err.rdbuf();
  EXPECT_NE(said.str().find(std::string("Branchwick: ") + shared_message::kNoThreads + "\n"), std::string::npos)
      << said.str();
}

}  // namespace
