#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(CommandLinePath, JoinsTheArgumentsWithOneSpaceWithoutQuotes) {
  const char* argv[] = {"Branchwick", "/home/u/My", "\"Documents\"", "a\"b"};
  EXPECT_EQ(platform::CommandLinePath(4, argv), "/home/u/My Documents ab");
  const char* none[] = {"Branchwick"};
  EXPECT_EQ(platform::CommandLinePath(1, none), "");
}

TEST(CommandLineItems, TakesEveryArgumentAsOneItem) {
  // "/home/u/hosts" must not be cut where its first characters come again.
  const char* argv[] = {"Copy", "/home/u/a b", "", "\"/home/u/hosts\"", "\"\"", "rel/x"};
  // The empty argument and the one of quotes alone give no item, so five arguments become three.
  EXPECT_EQ(platform::CommandLineItems(6, argv), (std::vector<std::string>{"/home/u/a b", "/home/u/hosts", "rel/x"}));
}

// Each file manager's own variables; the first one that set any counts.
TEST(FileManagerScriptSelection, ReadsTheVariablesOfGnomeFilesNemoAndCaja) {
  const std::vector<std::string> managers = {"NAUTILUS", "NEMO", "CAJA"};
  const auto clear = [&] {
    for (const std::string& manager : managers) {
      ::unsetenv((manager + "_SCRIPT_SELECTED_URIS").c_str());
      ::unsetenv((manager + "_SCRIPT_CURRENT_URI").c_str());
    }
  };
  clear();
  EXPECT_FALSE(platform::FileManagerScriptSelection());
  for (const std::string& manager : managers) {
    SCOPED_TRACE(manager);
    clear();
    ::setenv((manager + "_SCRIPT_SELECTED_URIS").c_str(), "sftp://srv/a\nsftp://srv/b\n", 1);
    ::setenv((manager + "_SCRIPT_CURRENT_URI").c_str(), "sftp://srv", 1);
    const auto selection = platform::FileManagerScriptSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->selectedUris, "sftp://srv/a\nsftp://srv/b\n");
    EXPECT_EQ(selection->currentUri, "sftp://srv");
  }
  // An empty variable still names the file manager: nothing is selected.
  clear();
  ::setenv("NEMO_SCRIPT_SELECTED_URIS", "", 1);
  ::setenv("CAJA_SCRIPT_SELECTED_URIS", "file:///x\n", 1);
  const auto selection = platform::FileManagerScriptSelection();
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->selectedUris, "");
  clear();
}

}  // namespace
