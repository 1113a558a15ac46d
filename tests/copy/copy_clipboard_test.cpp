// The real Copy on the test's X display; xclip is the independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Copy/copy_messages.h"
#include "shared/names/folder_list_text.h"
#include "tests/support/silent_listener.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

using folder_list_text::Entry;
using x_peer::DistProgram;

std::string ProcessName(pid_t process) {
  std::ifstream in("/proc/" + std::to_string(process) + "/comm");
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// An accessibility bus that takes connections and never answers: who joins it
// stalls there, as on a desktop where the bus is slow to start.
std::map<std::string, std::optional<std::string>> WithSilentAccessibilityBus(const std::string& path) {
  return {{"AT_SPI_BUS_ADDRESS", "unix:path=" + path}};
}

TEST(CopyOnTheDesktop, TheTextOutlivesCopyUntilAnotherProgramTakesTheClipboard) {
  TempTree tree;
  tree.MakeFolders({"x/a", "x/b"});
  const auto copy = x_peer::Run({DistProgram("Copy"), tree / "x/a", tree / "x/b"});
  ASSERT_EQ(copy.exit, 0) << copy.err;
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "x/a") + Entry(tree / "x/b"));
  // Read again: the holder serves every paste, not just the first.
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "x/a") + Entry(tree / "x/b"));

  const auto holders = x_peer::HolderProcesses();
  ASSERT_FALSE(holders.empty());
  x_peer::SetClipboard("someone else's text");
  EXPECT_TRUE(x_peer::AwaitEnd(holders));
  EXPECT_EQ(x_peer::ReadClipboard(), "someone else's text");
}

TEST(CopyOnTheDesktop, OnlyFilesLeaveTheClipboardAsItWasAfterTheMessage) {
  TempTree tree;
  tree.MakeFile("f.txt");
  x_peer::SetClipboard("kept");
  x_peer::Child copy({DistProgram("Copy"), tree / "f.txt"});
  // The message itself is checked in the logic tests; here its box must appear and be closed.
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Copy"));
  EXPECT_EQ(copy.Wait().exit, 1);
  EXPECT_EQ(x_peer::ReadClipboard(), "kept");
  EXPECT_TRUE(x_peer::HolderProcesses().empty());
}

TEST(CopyOnTheDesktop, AMissingFolderFailsWithItsMessage) {
  TempTree tree;
  x_peer::Child copy({DistProgram("Copy"), tree / "missing"});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Copy"));
  EXPECT_EQ(copy.Wait().exit, 1);
}

TEST(CopyOnTheDesktop, OfCopiesStartedTogetherOneHolderStaysAndEndsWhenTheClipboardIsTaken) {
  TempTree tree;
  constexpr int kCopies = 12;
  std::vector<std::unique_ptr<x_peer::Child>> copies;
  std::vector<std::string> texts;
  for (int n = 0; n < kCopies; ++n) {
    const std::string folder = "f" + std::to_string(n);
    tree.MakeFolders({folder});
    texts.push_back(Entry(tree / folder));
    copies.push_back(std::make_unique<x_peer::Child>(std::vector<std::string>{DistProgram("Copy"), tree / folder}));
  }
  for (auto& copy : copies) {
    const auto outcome = copy->Wait();
    EXPECT_EQ(outcome.exit, 0) << outcome.err;
  }
  // The losers of the race may take a moment to notice.
  const auto holders = x_peer::AwaitHolders(1);
  EXPECT_EQ(holders.size(), 1u);
  const auto served = x_peer::ReadClipboard();
  ASSERT_TRUE(served);
  EXPECT_NE(std::find(texts.begin(), texts.end(), *served), texts.end()) << *served;

  x_peer::SetClipboard("someone else's text");
  EXPECT_TRUE(x_peer::AwaitHolders(0).empty());
  EXPECT_EQ(x_peer::ReadClipboard(), "someone else's text");
}

TEST(CopyOnTheDesktop, AClosedStandardStreamChangesNothing) {
  TempTree tree;
  tree.MakeFolders({"a"});
  for (const int closed : {0, 1, 2}) {
    SCOPED_TRACE(closed);
    x_peer::SetClipboard("before");
    // Without a runtime folder Qt warns on standard error as it starts.
    x_peer::Child copy({DistProgram("Copy"), tree / "a"}, {}, {{"XDG_RUNTIME_DIR", std::nullopt}}, {closed});
    EXPECT_EQ(copy.Wait().exit, 0);
    EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "a"));
  }
}

TEST(CopyOnTheDesktop, WithoutADisplayTheClipboardFailureIsReported) {
  TempTree tree;
  tree.MakeFolders({"a"});
  struct Case {
    const char* name;
    std::optional<std::string> display;
  };
  const std::vector<Case> cases = {{"no DISPLAY", std::nullopt}, {"a display nobody serves", ":4077"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto copy =
        x_peer::Run({DistProgram("Copy"), tree / "a"}, {}, {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(copy.exit, 1);
    EXPECT_NE(copy.err.find(std::string("Branchwick_Copy: ") + copy_message::kCopyFailed + "\n"), std::string::npos)
        << copy.err;
  }
}

TEST(CopyOnTheDesktop, AFolderNamedLikeTheHolderArgumentIsJustAFolder) {
  TempTree tree;
  tree.MakeFolders({"--branchwick-clipboard-holder"});
  const auto copy = x_peer::Run({DistProgram("Copy"), tree / "--branchwick-clipboard-holder"});
  ASSERT_EQ(copy.exit, 0) << copy.err;
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "--branchwick-clipboard-holder"));
}

TEST(CopyOnTheDesktop, ItemsAreWrittenAsTheSystemReadsThem) {
  TempTree tree;
  tree.MakeFolders({"b/x", "x", "y/z"});
  tree.MakeLink("x/link", tree / "y/z");
  const auto copy = x_peer::Run({DistProgram("Copy"), tree / "b//x", tree / "x/link/.."});
  ASSERT_EQ(copy.exit, 0) << copy.err;
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "b/x") + Entry(tree / "y"));
}

// The holder has no window: it stays off the accessibility bus, and a process
// list shows it under its program's name, not as "exe".
TEST(CopyOnTheDesktop, TheHolderIsNamedAfterItsProgramAndStaysOffTheAccessibilityBus) {
  TempTree tree;
  tree.MakeFolders({"a"});
  SilentListener bus(tree / "a11y-bus");
  const auto copy = x_peer::Run({DistProgram("Copy"), tree / "a"}, {}, WithSilentAccessibilityBus(tree / "a11y-bus"));
  ASSERT_EQ(copy.exit, 0) << copy.err;
  // Served from the holder's event loop, which would have joined the bus first.
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "a"));
  const auto holders = x_peer::AwaitHolders(1);
  ASSERT_EQ(holders.size(), 1u);
  const auto callers = bus.Callers();
  EXPECT_EQ(std::find(callers.begin(), callers.end(), holders[0]), callers.end());
  EXPECT_EQ(ProcessName(holders[0]), "Copy\n");
  const auto arguments = x_peer::CommandLine(holders[0]);
  ASSERT_FALSE(arguments.empty());
  EXPECT_EQ(arguments[0], std::filesystem::canonical(DistProgram("Copy")).string());
  x_peer::SetClipboard("someone else's text");
  EXPECT_TRUE(x_peer::AwaitEnd(holders));
}

// Round after round of Copies started together, then another program takes
// the clipboard: no holder stays, even where the desktop's buses are slow.
TEST(CopyOnTheDesktop, AHolderThatLostTheClipboardEndsAtOnceEveryTime) {
  TempTree tree;
  SilentListener bus(tree / "a11y-bus");
  constexpr int kRounds = 6;
  constexpr int kCopies = 12;
  for (int n = 0; n < kCopies; ++n) tree.MakeFolders({"f" + std::to_string(n)});
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::unique_ptr<x_peer::Child>> copies;
    for (int n = 0; n < kCopies; ++n) {
      copies.push_back(std::make_unique<x_peer::Child>(std::vector<std::string>{DistProgram("Copy"),
                                                                                tree / ("f" + std::to_string(n))},
                                                       std::string(), WithSilentAccessibilityBus(tree / "a11y-bus")));
    }
    for (auto& copy : copies) EXPECT_EQ(copy->Wait().exit, 0);
    x_peer::SetClipboard("round " + std::to_string(round));
    EXPECT_TRUE(x_peer::AwaitHolders(0, 2).empty());
  }
}

// A descriptor that Copy inherited is not the holder's: a pipe on it ends once
// Copy returns (else the shell's pipeline below never would).
TEST(CopyOnTheDesktop, TheHolderKeepsNoDescriptorOfItsLauncher) {
  TempTree tree;
  tree.MakeFolders({"a"});
  const auto pipeline = x_peer::Run({"sh", "-c", "\"$0\" \"$1\" 3>&1 | cat", DistProgram("Copy"), tree / "a"});
  EXPECT_EQ(pipeline.exit, 0) << pipeline.err;  // nothing when it had to be killed
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "a"));
  const auto holders = x_peer::HolderProcesses();
  x_peer::SetClipboard("someone else's text");
  EXPECT_TRUE(x_peer::AwaitEnd(holders));
}

}  // namespace
