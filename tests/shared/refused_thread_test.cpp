// A user at the limit of its processes: the system refuses every new thread.
// The walk, the creation run and the paste go on with the threads they have,
// down to none, and give what they give with threads to spare.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "EXE/plan/source_scan.h"
#include "Make/paste_structures.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/creation_runs.h"
#include "tests/support/privileges.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// Runs `body` as a user that may start no further thread; its exit value.
int WithoutThreads(const std::function<int()>& body) {
  const std::optional<int> exit = RunUnprivileged([&] {
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0) return 125;
    return body();
  });
  return exit.value_or(-1);
}

class RefusedThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::chmod(tree_.root().c_str(), 0755), 0);
    tree_.MakeFolders({"backing/out", "mount", "local", "disk"});
    for (int a = 0; a < 30; ++a) {
      const std::string top = "/a" + std::to_string(10 + a);
      plan_.push_back(top);
      for (int b = 0; b < 40; ++b) plan_.push_back(top + "/b" + std::to_string(10 + b));
    }
    Texts folders;
    for (const std::string& entry : plan_) folders.push_back("backing/src" + entry);
    tree_.MakeFolders(folders);
    for (const std::string path : {"backing/out", "local", "disk"})
      ASSERT_EQ(::chown((tree_ / path).c_str(), UnprivilegedUid(), UnprivilegedUid()), 0);
    share_ = std::make_unique<SlowShare>(tree_ / "backing", tree_ / "mount", 1000);
    ASSERT_TRUE(share_->mounted()) << share_->reason();
  }

  TempTree tree_;
  Texts plan_;  // every folder below the source, parents first
  std::unique_ptr<SlowShare> share_;
};

TEST_F(RefusedThreadTest, TheScanOfAShareListsEveryFolder) {
  EXPECT_EQ(WithoutThreads([&] {
              AppState state;
              state.form.chkDir = {1, 0};
              state.sourcePath = tree_ / "mount/src";
              platform::RecordingDialogs dialogs("Branchwick");
              Texts batch;
              const bool scanned = plan::ScanSourceTree(state.sourcePath, batch, state, dialogs, nullptr);
              return scanned && dialogs.Messages().empty() && batch.size() == plan_.size() ? 0 : 1;
            }),
            0);
}

// On a share the run waits for workers to be worth it; on a local disk it
// wants them from the start.
TEST_F(RefusedThreadTest, TheCreationRunOnAShareAndOnALocalDiskMakesEveryFolder) {
  struct Case {
    const char* destination;
    const char* made;
  };
  for (const Case& c : {Case{"mount/out", "backing/out"}, Case{"disk", "disk"}}) {
    SCOPED_TRACE(c.destination);
    EXPECT_EQ(WithoutThreads([&] {
                return MessagesOfCreation(tree_ / c.destination, plan_) == Texts{"作成に成功しました"} ? 0 : 1;
              }),
              0);
    EXPECT_EQ(tree_.Folders(c.made).size(), plan_.size());
  }
}

TEST_F(RefusedThreadTest, APasteOnALocalDiskMakesEveryFolder) {
  EXPECT_EQ(WithoutThreads([&] {
              PasteState state;
              state.currentSource = tree_ / "backing/src";
              state.currentTarget = tree_ / "local";
              platform::RecordingDialogs dialogs("Branchwick_Create");
              return create::PasteStructurePair(state, dialogs) && dialogs.Messages().empty() ? 0 : 1;
            }),
            0);
  EXPECT_EQ(tree_.Folders("local").size(), 1 + plan_.size());
}

}  // namespace
