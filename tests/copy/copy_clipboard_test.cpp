// The real Copy on the test's X display; xclip is the independent reader.
#include <gtest/gtest.h>

#include "folder_list_text.h"
#include "temp_tree.h"
#include "x_peer.h"

namespace {

using folder_list_text::Entry;
using x_peer::DistProgram;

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
  EXPECT_EQ(copy.Wait().exit, 0);
  EXPECT_EQ(x_peer::ReadClipboard(), "kept");
  EXPECT_TRUE(x_peer::HolderProcesses().empty());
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
    const auto copy = x_peer::Run({DistProgram("Copy"), tree / "a"}, {},
                                  {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(copy.exit, 0);
    EXPECT_NE(copy.err.find("Branchwick_Copy: フォルダのコピーに失敗しました。\n"), std::string::npos)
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

}  // namespace
