// Create at a low limit of open files: the walk and the creation stay within
// a budget well under it, so a deep source is made whole and no folder is
// called unreadable for want of a descriptor; the result is the one at a
// generous limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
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
  const bool pasted = paste::PasteStructurePair(state, dialogs);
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

// At a low limit only the outermost and the deepest open levels stay held
// from batch to batch; one let go is held again only while it is still the
// folder made. Moved away meanwhile: one message, and nothing below it,
// while the deep levels still held go on where they went.
TEST(DescriptorLimit, ALevelLetGoAndMovedAwayIsReportedOnce) {
  TempTree tree;
  const std::string deep = "src/l1/l2/l3/l4/l5/l6/l7/l8/l9";
  Texts folders = {"t", "src/l1/l2/l3/m/n"};
  for (int leaf = 1000; leaf < 4000; ++leaf) folders.push_back(deep + "/f" + std::to_string(leaf));
  tree.MakeFolders(folders);
  platform::SetAfterMakeHook([&](const std::string& name) {
    if (name == "f1500") std::filesystem::rename(tree / "t/src/l1/l2/l3", tree / "t/src/l1/l2/l3.moved");
  });
  EXPECT_EQ(WithOpenFiles(
                64,
                [&] {
                  PasteState state;
                  state.currentSource = tree / "src";
                  state.currentTarget = tree / "t";
                  platform::RecordingDialogs dialogs("Branchwick_Create");
                  paste::PasteStructurePair(state, dialogs);
                  const Texts& messages = dialogs.Messages();
                  for (const auto& m : messages) std::fprintf(stderr, "message: %s\n", m.c_str());
                  return messages ==
                                 Texts{
                                     "存在してないフォルダの下に新規フォルダを作成しようとしました\r\n/src/l1/l2/l3/m"}
                             ? 0
                             : 1;
                }),
            0);
  platform::SetAfterMakeHook(nullptr);
  EXPECT_FALSE(std::filesystem::exists(tree / "t/src/l1/l2/l3"));
  EXPECT_EQ(tree.Folders("t/src/l1/l2/l3.moved/l4/l5/l6/l7/l8/l9").size(), 3000u);
  EXPECT_FALSE(std::filesystem::exists(tree / "t/src/l1/l2/l3.moved/m"));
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
    paste::PasteStructurePair(state, dialogs);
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
