#include "Make/paste_structures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <new>
#include <optional>

#include "Make/create_messages.h"
#include "platform/file_system.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "shared/send_to/sendto_messages.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

using folder_list_text::Entry;
using platform::ClipboardStatus;

// The path of the refused item follows the line break, so every such item has a message of its
// own.
const std::string kReadOnlyHidden = std::string(sendto_message::kReadOnlyOrHidden) + "\r\n";

class PasteStructuresTest : public testing::Test {
 protected:
  void SetUp() override {
    // "src/b/.hidden/deep" must not turn up in any result; ".hid" and "ro" are the hidden and the
    // read-only item of the Messages cases.
    tree.MakeFolders({"src/b/x/y", "src/b/.hidden/deep", "src/c/q", "t1", "t2", "same/k/l", ".hid", "ro"});
    tree.MakeFile("src/b/f.txt", "data");
    tree.MakeFile("src/b/x/g.txt");
    tree.MakeFile("file.txt");
    // With no write bit left for anyone the folder counts as read-only. The mode is set last, when
    // the tree is complete.
    ASSERT_EQ(::chmod((tree / "ro").c_str(), 0555), 0);
  }

  bool Paste(const std::string& text, const std::vector<std::string>& targets) {
    clipboard.held = text;
    dialogs.Clear();
    PasteState state;
    return create::PasteStructures(state, targets, clipboard, dialogs);
  }

  TempTree tree;
  FakeClipboard clipboard;
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
};

TEST_F(PasteStructuresTest, MakesTheFoldersButNoFileNorHiddenFolder) {
  const std::string text = Entry(tree / "src/b");
  EXPECT_TRUE(Paste(text, {tree / "t1"}));
  EXPECT_EQ(tree.Folders("t1"), (std::vector<std::string>{"/b", "/b/x", "/b/x/y"}));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kCreated});
  EXPECT_EQ(clipboard.held, text);
  EXPECT_EQ(clipboard.sets, 0);
}

TEST_F(PasteStructuresTest, EveryPasteAgainIsNumberedWithTheWholeStructureInside) {
  const std::string text = Entry(tree / "src/b");
  // The first paste makes "/b" and the next ten make "/b (1)" to "/b (10)", so eleven pastes reach
  // a number of two digits.
  for (int paste = 1; paste <= 11; ++paste) ASSERT_TRUE(Paste(text, {tree / "t1"})) << paste;
  const auto made = tree.Folders("t1");
  for (const std::string top : {"/b", "/b (1)", "/b (2)", "/b (10)"}) {
    for (const std::string below : {"", "/x", "/x/y"}) {
      EXPECT_NE(std::find(made.begin(), made.end(), top + below), made.end()) << top + below;
    }
  }
  // Eleven pastes use up no more than ten numbers; a "/b (11)" would mean that one was skipped.
  EXPECT_EQ(std::find(made.begin(), made.end(), "/b (11)"), made.end());
}

TEST_F(PasteStructuresTest, TargetByTargetEachWithEverySourceInClipboardOrder) {
  // Both sources have the same name, so the order shows in the numbering.
  tree.MakeFolders({"other/b/from-other"});
  const std::string text = Entry(tree / "src/b") + Entry(tree / "other/b");
  EXPECT_TRUE(Paste(text, {tree / "t1", tree / "t2"}));
  // The list is in byte order: a space (0x20) comes before "/" (0x2F), so "/b (1)" and what is
  // below it stand ahead of "/b/x". That from-other is under "/b (1)" shows that src/b was pasted
  // first.
  const std::vector<std::string> expected = {"/b", "/b (1)", "/b (1)/from-other", "/b/x", "/b/x/y"};
  EXPECT_EQ(tree.Folders("t1"), expected);
  // Numbering starts afresh in each target, so t2 gets the same names as t1.
  EXPECT_EQ(tree.Folders("t2"), expected);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kCreated});
}

TEST_F(PasteStructuresTest, ASourceThatIsAlsoTheTargetGetsWhatItHadBefore) {
  EXPECT_TRUE(Paste(Entry(tree / "same"), {tree / "same"}));
  // The new "/same" holds only what the source had before the paste. Were the copy read as part of
  // its own source, a "/same/same" would appear as well.
  EXPECT_EQ(tree.Folders("same"), (std::vector<std::string>{"/k", "/k/l", "/same", "/same/k", "/same/k/l"}));
}

// However many pairs come before, each walks the sources as they were
// before the paste: nothing this run made is walked, and every target gets
// the same tree. The wide source is walked while its folders are made.
TEST_F(PasteStructuresTest, TargetsInsideTheSourceEachGetTheSameTree) {
  std::vector<std::string> wide = {"wide/t1", "wide/t2"};
  for (int k = 1000; k < 2200; ++k) wide.push_back("wide/w/" + std::to_string(k));
  tree.MakeFolders(wide);
  tree.MakeFolders({"nest/x/y", "nest/t1", "nest/t2", "nest/t3", "nest/t4", "nest/t5", "nest/t6", "s1/x/y", "s2/T"});
  struct Case {
    const char* name;
    std::vector<std::string> sources;
    std::vector<std::string> targets;
  };
  const std::vector<Case> cases = {
      {"six targets inside the source", {"nest"}, {"nest/t1", "nest/t2", "nest/t3", "nest/t4", "nest/t5", "nest/t6"}},
      {"one target inside the second source", {"s1", "s2"}, {"s2/T"}},
      {"a source too wide to be walked first", {"wide"}, {"wide/t1", "wide/t2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    std::vector<std::string> expected;
    for (const std::string& source : c.sources) {
      text += Entry(tree / source);
      expected.push_back("/" + source);
      for (const std::string& below : tree.Folders(source)) expected.push_back("/" + source + below);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> targets;
    for (const std::string& target : c.targets) targets.push_back(tree / target);
    EXPECT_TRUE(Paste(text, targets));
    for (const std::string& target : c.targets) EXPECT_EQ(tree.Folders(target), expected) << target;
  }
}

// Memory that runs short in the middle of a paste is a refusal like any
// other: its one message, nothing more made, no success claimed.
TEST_F(PasteStructuresTest, MemoryRunningShortEndsThePasteWithItsMessage) {
  std::vector<std::string> wide;
  std::string plan;
  for (int k = 1000; k < 4000; ++k) {
    wide.push_back("wide/" + std::to_string(k));
    plan += "/" + std::to_string(k) + "\n";
  }
  tree.MakeFolders(wide);
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> plan;
  };
  const std::vector<Case> cases = {
      {"a walked source", Entry(tree / "wide"), std::nullopt},
      {"a pasted plan", "", plan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree target;
    clipboard.held = c.text;
    if (c.plan) clipboard.heldData = platform::ClipboardData{std::string(platform::kPlanMimeType), *c.plan};
    dialogs.Clear();
    // Memory runs short on the way, as the window is next asked about a stop.
    ScriptedProgress progress;
    std::size_t questions = 0;
    progress.stopWhen = [&] {
      if (++questions > 50) throw std::bad_alloc();
      return false;
    };
    PasteState state;
    EXPECT_FALSE(create::PasteStructures(state, {target.root()}, clipboard, dialogs, &progress));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kOutOfMemory});
    EXPECT_LT(target.Folders().size(), 3000u);
    clipboard.heldData.reset();
  }
}

TEST_F(PasteStructuresTest, SourcesAreNeverChanged) {
  const auto before = tree.Folders("src");
  EXPECT_TRUE(Paste(Entry(tree / "src/b") + Entry(tree / "src/c"), {tree / "t1"}));
  EXPECT_EQ(tree.Folders("src"), before);
}

TEST_F(PasteStructuresTest, Messages) {
  const std::string b = Entry(tree / "src/b");
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> targets;
    std::vector<std::string> messages;
    std::vector<std::string> made;  // in t1
  };
  // A hidden or read-only item gets a message and is passed over while the rest is made. A
  // malformed entry, a missing target or a vanished source leaves t1 empty, even with a good entry
  // or target beside it.
  const std::vector<Case> cases = {
      {"empty clipboard, command line not looked at", "", {tree / "missing"}, {create_message::kNoFolderToCreate}, {}},
      {"abc", "abc", {tree / "t1"}, {create_message::kNoFolderToCreate}, {}},
      {"an unencoded path", tree / "src/b", {tree / "t1"}, {create_message::kPathFailed}, {}},
      {"an entry without its /", b + "\\x", {tree / "t1"}, {create_message::kNoFolderToCreate}, {}},
      {"an empty entry", b + "/", {tree / "t1"}, {create_message::kPathFailed}, {}},
      {"a file entry is passed over",
       Entry(tree / "file.txt") + b,
       {tree / "t1"},
       {create_message::kCreated},
       {"/b", "/b/x", "/b/x/y"}},
      {"only files", Entry(tree / "file.txt"), {tree / "t1"}, {create_message::kNoFolderToCreate}, {}},
      {"hidden and read-only on the clipboard",
       Entry(tree / ".hid") + Entry(tree / "ro") + b,
       {tree / "t1"},
       {kReadOnlyHidden + tree / ".hid", kReadOnlyHidden + tree / "ro", create_message::kCreated},
       {"/b", "/b/x", "/b/x/y"}},
      {"hidden and read-only on the command line",
       b,
       {tree / ".hid", tree / "ro", tree / "t1"},
       {kReadOnlyHidden + tree / ".hid", kReadOnlyHidden + tree / "ro", create_message::kCreated},
       {"/b", "/b/x", "/b/x/y"}},
      {"a missing command-line item", b, {tree / "t1", tree / "missing"}, {sendto_message::kNameFailed}, {}},
      {"only files as targets", b, {tree / "file.txt"}, {sendto_message::kSelectFolders}, {}},
      {"no targets", b, {}, {sendto_message::kSelectFolders}, {}},
      {"a vanished source",
       Entry(tree / "src/b") + Entry(tree / "src/gone"),
       {tree / "t1"},
       {create_message::kPathFailed},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree targets;
    std::vector<std::string> items = c.targets;
    for (auto& item : items) {
      // Stands in a tree made anew for the case, so folders from an earlier case cannot turn "/b"
      // into "/b (1)".
      if (item == tree / "t1") item = targets.root();
    }
    // The last message decides: warnings may come before kCreated without making the result false.
    EXPECT_EQ(Paste(c.text, items), c.messages.back() == create_message::kCreated);
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_EQ(targets.Folders(), c.made);
  }
}

// Copy never writes a relative entry; one that names a folder from where
// Create runs is still malformed, and nothing is made.
TEST_F(PasteStructuresTest, ARelativeEntryIsMalformedEvenWhereItNamesAFolder) {
  const std::string here = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is put back before the remaining
  // checks and before other tests run.
  std::filesystem::current_path(tree.root());
  EXPECT_FALSE(Paste("src\\b/", {tree / "t1"}));
  std::filesystem::current_path(here);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kPathFailed});
  EXPECT_TRUE(tree.Folders("t1").empty());
}

TEST_F(PasteStructuresTest, AClipboardThatCannotBeReadStopsTheRun) {
  for (const auto status : {ClipboardStatus::NoDisplay, ClipboardStatus::CannotOpen}) {
    clipboard.status = status;
    EXPECT_FALSE(Paste(Entry(tree / "src/b"), {tree / "t1"}));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kCreationFailed});
  }
  // A clipboard without text is no read error: it gives the message for nothing to create, not
  // kCreationFailed.
  clipboard.status = ClipboardStatus::NoText;
  EXPECT_FALSE(Paste("", {tree / "t1"}));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kNoFolderToCreate});
  EXPECT_TRUE(tree.Folders("t1").empty());
}

TEST_F(PasteStructuresTest, ARefusedEntryGoesOnButEndsWithoutTheSuccessMessage) {
  // A target so deep that only the innermost folder runs past the path limit.
  std::string deep = tree / "deep";
  while (deep.size() + 201 < 4091) deep += "/" + std::string(200, 'n');
  // Fills up to exactly 4091 characters: from 4000, say, "/" and 90 letters are added. Linux takes
  // paths of up to 4095, so "/b/x" and "/c/q" (4095) still fit and "/b/x/y" (4097) does not.
  deep += "/" + std::string(4091 - deep.size() - 1, 'm');
  ASSERT_EQ(deep.size(), 4091u);
  MakeFolderPath(deep);
  EXPECT_FALSE(Paste(Entry(tree / "src/b") + Entry(tree / "src/c"), {deep, tree / "t1"}));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{create_message::kNameTooLong + std::string("\r\n/b/x/y")});
  // The run went on with the next source and the next target.
  EXPECT_EQ(platform::LookUpPath(deep + "/c/q"), true);
  EXPECT_EQ(platform::LookUpPath(deep + "/b/x"), true);
  EXPECT_EQ(tree.Folders("t1"), (std::vector<std::string>{"/b", "/b/x", "/b/x/y", "/c", "/c/q"}));
}

TEST_F(PasteStructuresTest, AReadOnlyTargetShowsOneMessageAndTheNextTargetStillGetsEverything) {
  tree.MakeFolders({"mount"});
  SmallMount readOnly(tree / "mount", "size=64k", true);
  // Mounting may be refused to the user running the tests; the test is then skipped and not
  // counted as failed.
  if (!readOnly.mounted()) GTEST_SKIP() << readOnly.reason();
  EXPECT_FALSE(Paste(Entry(tree / "src/b") + Entry(tree / "src/c"), {tree / "mount", tree / "t1"}));
  // The two sources hold five folders, all refused here, yet the number shown for a
  // write-protected file system comes once.
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"19"});
  EXPECT_EQ(tree.Folders("t1"), (std::vector<std::string>{"/b", "/b/x", "/b/x/y", "/c", "/c/q"}));
}

}  // namespace
