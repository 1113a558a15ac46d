// The walk, the creation run and the paste with many requests in flight, on
// a file system that answers each request late: the same results as on the
// local folders below it, where one request at a time is the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "EXE/commands/ok_button.h"
#include "EXE/plan/source_scan.h"
#include "Make/paste_structures.h"
#include "Make/source_tree.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/making/stopped_creation.h"
#include "tests/support/creation_runs.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

class SlowShareTest : public testing::Test {
 protected:
  void SetUp() override {
    tree_.MakeFolders({"backing", "mount"});
    // Odd names, hidden folders, files and links beside six by six by six folders.
    Texts folders;
    for (const std::string a : {"A", "b", "B", "x y", "\xff", "日本"}) {
      for (const std::string b : {"1", "2", "3", "Q", "q", ".hidden"}) {
        for (const std::string c : {"k", "L", "m", "n", "o", "p"})
          folders.push_back("backing/src/" + a + "/" + b + "/" + c);
      }
    }
    tree_.MakeFolders(folders);
    tree_.MakeFile("backing/src/b/f.txt");
    tree_.MakeLink("backing/src/b/up", tree_ / "backing/src");
    share_ = std::make_unique<SlowShare>(tree_ / "backing", tree_ / "mount");
  }

  Texts Scan(const std::string& source, Texts* messages, platform::WorkProgress* progress = nullptr) {
    AppState state;
    state.form.chkDir = {1, 0};
    state.sourcePath = source;
    platform::RecordingDialogs dialogs("Branchwick");
    std::vector<std::string> batch;
    EXPECT_TRUE(plan::ScanSourceTree(state.sourcePath, batch, state, dialogs, progress));
    *messages = dialogs.Messages();
    return batch;
  }

  TempTree tree_;
  std::unique_ptr<SlowShare> share_;
};

TEST_F(SlowShareTest, TheScanAndTheWalkFindWhatTheLocalWalkFinds) {
  if (!share_->mounted()) GTEST_SKIP() << share_->reason();
  Texts localMessages;
  Texts sharedMessages;
  const Texts local = Scan(tree_ / "backing/src", &localMessages);
  EXPECT_EQ(local.size(), 6u + 6 * 5 + 6 * 5 * 6);
  EXPECT_EQ(Scan(tree_ / "mount/src", &sharedMessages), local);
  EXPECT_TRUE(sharedMessages.empty());

  PasteState state;
  state.currentSource = tree_ / "mount/src";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::ListSourceTree(state, dialogs));
  Texts expected = {"/src"};
  for (const std::string& entry : local) expected.push_back("/src" + entry);
  EXPECT_EQ(state.structureList, expected);
}

// Takes a folder away when the walk asks about its second folder: the parent
// is listed by then, and the listings never run more than a bounded number of
// folders ahead of the walk, so a folder hundreds of siblings on is still to
// be listed. Removing it at a chosen moment keeps the test free of timing.
class VanishingAtSecondFolder : public platform::WorkProgress {
 public:
  explicit VanishingAtSecondFolder(std::string folder) : folder_(std::move(folder)) {}
  void FoldersSoFar(std::size_t) override {}
  bool StopRequested() override {
    if (++questions_ == 2) std::filesystem::remove_all(folder_);
    return false;
  }

 private:
  std::string folder_;
  int questions_ = 0;
};

TEST_F(SlowShareTest, AFolderDeletedMidWalkIsReportedWhereTheWalkMeetsIt) {
  if (!share_->mounted()) GTEST_SKIP() << share_->reason();
  Texts wide;
  for (int i = 100; i < 400; ++i) wide.push_back("backing/wide/w" + std::to_string(i));
  tree_.MakeFolders(wide);
  VanishingAtSecondFolder vanishing(tree_ / "backing/wide/w399");
  Texts messages;
  const Texts found = Scan(tree_ / "mount/wide", &messages, &vanishing);
  EXPECT_EQ(messages, Texts{"指定されたパスが見つかりません。\r\n" + tree_ / "mount/wide/w399/"});
  Texts expected;
  for (int i = 100; i < 400; ++i) expected.push_back("/w" + std::to_string(i));
  EXPECT_EQ(found, expected);
}

TEST_F(SlowShareTest, ARefusedEntryInTheMiddleOfTheRunLeavesExactlyTheEntriesBeforeIt) {
  if (!share_->mounted()) GTEST_SKIP() << share_->reason();
  tree_.MakeFolders({"backing/out"});
  tree_.MakeFile("backing/out/d150");
  Texts plan;
  for (int i = 100; i < 400; ++i) plan.push_back("/d" + std::to_string(i));
  EXPECT_EQ(MessagesOfCreation(tree_ / "mount/out", plan), Texts{"ディレクトリが存在しています\r\n/d150"});
  EXPECT_EQ(tree_.Folders("backing/out"), Texts(plan.begin(), plan.begin() + 50));
}

// Entries made ahead of a refusal are taken back through the folder they
// were made in, wherever it went: a folder of someone else under the old
// name, and whatever is in it, stays. (Moved through the share, which
// knows its folders by their paths.)
TEST_F(SlowShareTest, TheTakeBackAfterARefusalRemovesOnlyWhatTheRunMade) {
  ASSERT_TRUE(share_->mounted()) << share_->reason();
  tree_.MakeFolders({"backing/out"});
  Texts plan = {"/a"};
  for (int i = 100; i < 400; ++i) plan.push_back("/a/x" + std::to_string(i));
  Texts rivals;
  for (int i = 151; i < 400; ++i) rivals.push_back("mount/out/a/x" + std::to_string(i));
  AppState state;
  state.form.txtPath[1] = tree_ / "mount/out";
  state.form.LstFolder.AddSortedBatch(Texts(plan));
  // The entry x150 is refused: a file of that name appears once its folder
  // is made, before any entry in it, which the workers make side by side. A
  // folder made ahead of it holds its worker until the run has met the
  // refusal and waits for what is under way, then the folder being filled
  // is moved away.
  platform::SetAfterMakeHook([&](const std::string& name) {
    if (name == "a") tree_.MakeFile("backing/out/a/x150");
    if (name != "x160") return;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::filesystem::rename(tree_ / "mount/out/a", tree_ / "mount/out/a.moved");
    tree_.MakeFolders(rivals);
  });
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedFields fields(dialogs);
  commands::ClickOkButton(state, dialogs, fields.inputs);
  platform::SetAfterMakeHook(nullptr);
  EXPECT_EQ(dialogs.Messages(), Texts{"ディレクトリが存在しています\r\n/a/x150"});
  Texts kept;
  for (int i = 100; i < 150; ++i) kept.push_back("/x" + std::to_string(i));
  EXPECT_EQ(tree_.Folders("backing/out/a.moved"), kept);
  EXPECT_EQ(tree_.Folders("backing/out/a").size(), rivals.size());
}

// A stop while a request does not answer: the run waits for it only a
// moment, and then counts what stays, the folders made ahead of the one it
// waited for included. (A request that hangs holds its own folder, so the
// others are made in another.)
TEST_F(SlowShareTest, AStopWhileARequestHangsCountsTheFoldersThatStay) {
  tree_.MakeFolders({"hung_backing/out", "hung"});
  SlowShare hung(tree_ / "hung_backing", tree_ / "hung", 1000, false, "hangs");
  ASSERT_TRUE(hung.mounted()) << hung.reason();
  AppState state;
  state.form.txtPath[1] = tree_ / "hung/out";
  // The first requests are the calling thread's own, until they prove slow.
  Texts plan = {"/a", "/a/c1", "/a/c2", "/a/c3", "/a/c4", "/a/c5", "/a/c6", "/a/hangs", "/b"};
  for (int i = 100; i < 400; ++i) plan.push_back("/b/x" + std::to_string(i));
  state.form.LstFolder.AddSortedBatch(plan);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedFields fields(dialogs);
  ScriptedProgress progress;
  progress.stopWhen = [&] { return std::filesystem::exists(tree_ / "hung_backing/out/b/x119"); };
  progress.stopAfter = 1000;  // should the folders not come, the test ends all the same
  commands::ClickOkButton(state, dialogs, fields.inputs, &progress);
  const std::size_t stay = tree_.Folders("hung_backing/out").size();
  hung.Answer();
  EXPECT_GT(stay, 20U);
  EXPECT_EQ(dialogs.Messages(), Texts{stopped_creation::StoppedMessage({{tree_ / "hung/out", stay}})});
}

TEST_F(SlowShareTest, ThePasteMakesTheWholeStructureAndNumbersATakenName) {
  if (!share_->mounted()) GTEST_SKIP() << share_->reason();
  tree_.MakeFolders({"backing/t/src"});
  PasteState state;
  state.currentSource = tree_ / "mount/src";
  state.currentTarget = tree_ / "mount/t";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
  EXPECT_TRUE(dialogs.Messages().empty());
  Texts expected = {"/src", "/src (1)"};
  for (const std::string& folder : tree_.Folders("backing/src")) {
    if (folder.find("/.") == std::string::npos) expected.push_back("/src (1)" + folder);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tree_.Folders("backing/t"), expected);
}

}  // namespace
