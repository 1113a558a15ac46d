// Create at a low limit of open files: the walk and the creation stay within
// a budget well under it, so a deep source is made whole and no folder is
// called unreadable for want of a descriptor; the result is the one at a
// generous limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "platform/file_system.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "tests/make/link_swap_cases.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/open_files.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// One pair; 0 when it reported nothing and claimed success.
int Paste(const std::string& source, const std::string& target) {
  PasteState state;
  state.currentSource = source;
  state.currentTarget = target;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  const bool pasted = create::PasteStructurePair(state, dialogs);
  for (const std::string& message : dialogs.Messages()) std::fprintf(stderr, "message: %s\n", message.c_str());
  return pasted && dialogs.Messages().empty() && !state.somethingFailed ? 0 : 1;
}

TEST(DescriptorLimit, AChainOf1500LevelsIsMadeWholeAtTheDesktopsLimit) {
  TempTree tree;
  tree.MakeFolders({"src", "t"});
  // Level by level below the one before, as a path this long is no argument for one call.
  int folder = ::open((tree / "src").c_str(), O_RDONLY | O_DIRECTORY);
  for (int level = 0; level < 1500 && folder >= 0; ++level) {
    ASSERT_EQ(::mkdirat(folder, "a", 0777), 0);
    const int below = ::openat(folder, "a", O_RDONLY | O_DIRECTORY);
    ::close(folder);
    folder = below;
  }
  ASSERT_GE(folder, 0);
  ::close(folder);
  EXPECT_EQ(WithOpenFiles(1024, [&] { return Paste(tree / "src", tree / "t"); }), 0);
  EXPECT_EQ(tree.Folders("t").size(), 1501u);
}

// A level moved out of the target mid-paste, to a folder beside it on the
// same file system: nothing more goes into it, whether it is held from batch
// to batch, let go for the descriptor budget (at a low limit only the
// outermost and the deepest open levels stay held) or below one moved, in a
// walked paste or a pasted plan. One box for the move, and no success.
TEST(DescriptorLimit, ALevelMovedOutOfTheTargetGetsNothingMore) {
  TempTree tree;
  const std::string deep = "src/b/l1/l2/l3/l4/l5/l6/l7/l8";
  Texts folders = {"outside", "src/b/l1/l2/l3/m/n"};
  for (int leaf = 1000; leaf < 4000; ++leaf) folders.push_back(deep + "/f" + std::to_string(leaf));
  tree.MakeFolders(folders);
  std::string plan;
  for (const std::string& folder : tree.Folders("src")) plan += folder + "\n";
  struct Case {
    const char* name;
    bool plan;
    rlim_t files;
    const char* moved;  // below the target, right after f3500 is made
  };
  const std::vector<Case> cases = {
      {"walked, the top level, levels let go", false, 64, "b"},
      {"walked, a level let go", false, 64, "b/l1/l2/l3"},
      {"walked, the top level, all held", false, 1024, "b"},
      {"a plan, the top level, at a low limit", true, 64, "b"},
      {"a plan, a level above the deepest, all held", true, 1024, "b/l1/l2/l3"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string target = "t" + std::to_string(i);
    const std::string outside = "outside/" + std::to_string(i);
    tree.MakeFolders({target});
    const int exit = WithOpenFiles(c.files, [&] {
      std::size_t outsideAtMove = 0;
      platform::SetAfterMakeHook([&](const std::string& name) {
        if (name != "f3500") return;
        if (::rename((tree / (target + "/" + c.moved)).c_str(), (tree / outside).c_str()) != 0) std::_Exit(10);
        outsideAtMove = tree.Folders(outside).size();
      });
      FakeClipboard clipboard;
      if (c.plan) {
        clipboard.heldData = platform::ClipboardData{std::string(platform::kPlanMimeType), plan};
      } else {
        clipboard.held = folder_list_text::Entry(tree / "src/b");
      }
      PasteState state;
      platform::RecordingDialogs dialogs("Branchwick_Create");
      const bool pasted = create::PasteStructures(state, {tree / target}, clipboard, dialogs);
      platform::SetAfterMakeHook(nullptr);
      const Texts& messages = dialogs.Messages();
      for (const std::string& message : messages) std::fprintf(stderr, "message: %s\n", message.c_str());
      const std::size_t madeOutside = tree.Folders(outside).size() - outsideAtMove;
      std::fprintf(stderr, "made outside after the move: %zu\n", madeOutside);
      const std::string box = std::string(create_message::kParentMissing) + "\r\n/" + c.moved + "/";
      if (pasted) return 1;
      if (messages.size() != 1 || !messages.front().starts_with(box)) return 2;
      return madeOutside <= kUnderWayAtMost ? 0 : 3;
    });
    EXPECT_EQ(exit, 0);
    EXPECT_GE(tree.Folders(outside).size(), 500u);
  }
}

// A chain of 100 levels ends the first batch, so that only its outermost
// and deepest levels stay held; its 20th level, let go, is renamed before the
// 6,000 folders below it come, batch after batch: one message for the level,
// and what follows below it in every later batch is left out silently.
TEST(DescriptorLimit, ALevelLetGoAndRenamedIsReportedOnceAcrossBatches) {
  TempTree tree;
  std::string level20 = "src";
  for (int level = 1; level <= 20; ++level) level20 += "/a";
  std::string chain = level20;
  for (int level = 21; level < 100; ++level) chain += "/a";
  Texts folders = {"t", chain + "/z"};
  // The source's own entry, these and the chain fill the first batch exactly.
  for (int filler = 1000; filler < 1923; ++filler) folders.push_back("src/" + std::to_string(filler));
  for (int leaf = 10000; leaf < 16000; ++leaf) folders.push_back(level20 + "/m" + std::to_string(leaf));
  tree.MakeFolders(folders);
  const std::string made = tree / ("t/" + level20);
  platform::SetAfterMakeHook([&](const std::string& name) {
    if (name == "z") std::filesystem::rename(made, made + ".renamed");
  });
  const int boxes = WithOpenFiles(1024, [&] {
    PasteState state;
    state.currentSource = tree / "src";
    state.currentTarget = tree / "t";
    platform::RecordingDialogs dialogs("Branchwick_Create");
    create::PasteStructurePair(state, dialogs);
    for (const std::string& message : dialogs.Messages()) {
      std::fprintf(stderr, "message: %s\n", message.c_str());
      if (!message.starts_with(create_message::kParentMissing)) return 100;
    }
    return static_cast<int>(dialogs.Messages().size());
  });
  platform::SetAfterMakeHook(nullptr);
  EXPECT_EQ(boxes, 1);
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_TRUE(tree.Folders("t/" + level20 + ".renamed").size() >= 80);
}

TEST(DescriptorLimit, ATreeOnAShareIsMadeAtALimitOf64AsAt1024) {
  TempTree tree;
  Texts folders = {"mount", "t64", "t1024"};
  for (int a = 10; a < 30; ++a) {
    for (int b = 10; b < 30; ++b) {
      for (int c = 0; c < 3; ++c)
        folders.push_back("backing/src/a" + std::to_string(a) + "/b" + std::to_string(b) + "/c" + std::to_string(c));
    }
  }
  tree.MakeFolders(folders);
  const SlowShare share(tree / "backing", tree / "mount", 1000);
  ASSERT_TRUE(share.mounted()) << share.reason();
  EXPECT_EQ(WithOpenFiles(1024, [&] { return Paste(tree / "mount/src", tree / "t1024"); }), 0);
  EXPECT_EQ(WithOpenFiles(64, [&] { return Paste(tree / "mount/src", tree / "t64"); }), 0);
  EXPECT_EQ(tree.Folders("t1024").size(), 1 + 20 + 400 + 1200u);
  EXPECT_EQ(tree.Folders("t64"), tree.Folders("t1024"));
}

}  // namespace
