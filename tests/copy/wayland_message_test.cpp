// Without an X display but with a Wayland one, the tools' message boxes show
// through Wayland instead of going to the terminal. A headless weston is the
// compositor; the client's own protocol log shows the box's window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "Copy/copy_messages.h"
#include "Make/create_messages.h"
#include "tests/support/silent_listener.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

using namespace std::chrono_literals;

constexpr char kSocket[] = "branchwick-test-wayland";

bool AwaitSocket(const std::string& path) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  struct stat info {};
  while (::stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST(MessagesOnWayland, WithoutAnXDisplayTheBoxShowsThroughWayland) {
  if (x_peer::Run({"sh", "-c", "command -v weston"}).exit != 0) GTEST_SKIP() << "weston is not installed";
  TempTree runtime;
  ::chmod(runtime.root().c_str(), 0700);
  x_peer::Child weston({"weston", "--backend=headless-backend.so", "--shell=kiosk-shell.so",
                        "--socket=" + std::string(kSocket), "--idle-time=0"},
                       {}, {{"XDG_RUNTIME_DIR", runtime.root()}});
  if (!AwaitSocket(runtime / kSocket)) GTEST_SKIP() << "weston's headless compositor did not start";

  TempTree tree;
  struct Case {
    const char* program;
    const char* caption;
  };
  // Copy on a missing folder; Create, which cannot open the clipboard without X.
  const std::vector<Case> cases = {{"Copy", "Branchwick_Copy"}, {"Create", "Branchwick_Create"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    x_peer::Child tool({x_peer::DistProgram(c.program), tree / "missing"}, {},
                       {{"DISPLAY", std::nullopt},
                        {"WAYLAND_DISPLAY", kSocket},
                        {"XDG_RUNTIME_DIR", runtime.root()},
                        {"WAYLAND_DEBUG", "1"}});
    const bool shown = tool.AwaitError("set_title(\"" + std::string(c.caption) + "\")");
    // Nobody can press OK on a headless compositor: the box is still open.
    const auto outcome = tool.Wait(0);
    if (!shown && outcome.err.find("plugin \"wayland\"") != std::string::npos) {
      GTEST_SKIP() << "Qt's Wayland platform plugin is not installed";
    }
    EXPECT_TRUE(shown) << outcome.err;
    EXPECT_EQ(outcome.err.find(std::string(c.caption) + ": "), std::string::npos) << outcome.err;
  }
}

// A compositor that accepts and never answers is no display: after a bounded
// wait the tools say so on the terminal, as without any display.
TEST(MessagesOnWayland, ACompositorThatNeverAnswersIsNoDisplay) {
  TempTree runtime;
  ::chmod(runtime.root().c_str(), 0700);
  const SilentListener compositor(runtime / "wayland-silent");
  TempTree tree;
  tree.MakeFolders({"a"});
  struct Case {
    const char* program;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Copy", std::string("Branchwick_Copy: ") + copy_message::kCopyFailed + "\n"},
      {"Create", std::string("Branchwick_Create: ") + create_message::kCreationFailed + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    x_peer::Child tool({x_peer::DistProgram(c.program), tree / "a"}, {},
                       {{"DISPLAY", std::nullopt},
                        {"WAYLAND_DISPLAY", "wayland-silent"},
                        {"XDG_RUNTIME_DIR", runtime.root()}});
    const auto outcome = tool.Wait();
    EXPECT_EQ(outcome.exit, 1);  // nothing when it hung and had to be killed
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
}

}  // namespace
