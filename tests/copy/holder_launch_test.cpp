/*
 * Launches small shell scripts in place of the clipboard holder and checks that
 * LaunchClipboardHolder returns true when the script reports R after taking the text, and false
 * for the other endings and for a missing program.
 */
#include "platform/clipboard/holder_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_tree.h"

namespace {

TEST(LaunchClipboardHolder, OnlyTheReportCounts) {
  TempTree tree;
  struct Case {
    const char* name;
    std::string script;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"reads the text, then reports", "cat > \"$0.got\"; printf R", true},
      {"ends without a word", "exit 0", false},
      {"says something else", "cat > /dev/null; printf X", false},
      {"dies before reading the text", "kill -9 $$", false},
  };
  const std::string text(4 << 20, 't');  // more than a pipe holds
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree.MakeFile("holder", "#!/bin/sh\n[ \"$1\" = --branchwick-clipboard-holder ] || exit 3\n" + c.script + "\n");
    ASSERT_EQ(::chmod((tree / "holder").c_str(), 0755), 0);
    EXPECT_EQ(platform::LaunchClipboardHolder(tree / "holder", "holder", text), c.reported);
  }
  // Of these scripts, one writes holder.got: $0 is its own path. The size shows that the text
  // arrived whole.
  struct stat got {};
  ASSERT_EQ(::stat((tree / "holder.got").c_str(), &got), 0);
  EXPECT_EQ(static_cast<size_t>(got.st_size), text.size());
  EXPECT_FALSE(platform::LaunchClipboardHolder(tree / "missing", "missing", text));
}

}  // namespace
