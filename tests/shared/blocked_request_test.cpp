// A share that stops answering one request: after a stop the walk and the
// creation run end at once, whatever their workers wait on; when it is the
// very first request, the calling thread reports and hears a stop all the same.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EXE/plan/creation_run.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/making/folder_walk.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// Asks for a stop once the calling thread has waited a few slices in a row.
class StopWhileWaiting : public platform::WorkProgress {
 public:
  void FoldersSoFar(std::size_t) override { ++waits_; }
  bool StopRequested() override { return waits_ >= 5; }

 private:
  int waits_ = 0;
};

class NoVisitor : public folders::WalkVisitor {
 public:
  void Found(const std::string&, const std::string&) override {}
  void Unreadable(const std::string&, bool) override {}
};

// Runs `body` on a thread of its own; true when it ended before the share
// answered. The share answers then in any case, so that nothing stays blocked.
bool EndsWithoutTheAnswer(SlowShare& share, const std::function<void()>& body) {
  std::packaged_task<void()> task(body);
  std::future<void> ended = task.get_future();
  std::thread runner(std::move(task));
  // Long enough for any stop; a run that waits for the blocked request never ends in it.
  const bool endedFirst = ended.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  share.Answer();
  runner.join();
  return endedFirst;
}

TEST(BlockedRequest, AStoppedWalkEndsWhileAListingDoesNotAnswer) {
  TempTree tree;
  Texts folders = {"mount", "backing/src/zz/stuck/below"};
  for (int i = 100; i < 300; ++i) folders.push_back("backing/src/a" + std::to_string(i));
  tree.MakeFolders(folders);
  SlowShare share(tree / "backing", tree / "mount", 1000, false, "stuck");
  ASSERT_TRUE(share.mounted()) << share.reason();
  folders::WalkEnd end = folders::WalkEnd::Complete;
  EXPECT_TRUE(EndsWithoutTheAnswer(share, [&] {
    NoVisitor visitor;
    StopWhileWaiting progress;
    end = folders::WalkFolders(tree / "mount/src/", true, visitor, &progress);
  }));
  EXPECT_EQ(end, folders::WalkEnd::Stopped);
}

TEST(BlockedRequest, AStoppedCreationRunEndsWhileAFolderIsNotMade) {
  TempTree tree;
  tree.MakeFolders({"mount", "backing/out"});
  SlowShare share(tree / "backing", tree / "mount", 1000, false, "stuck");
  ASSERT_TRUE(share.mounted()) << share.reason();
  Texts entries = {"/stuck"};
  for (int i = 100; i < 300; ++i) entries.push_back("/a" + std::to_string(i));
  std::vector<std::string> messages;
  EXPECT_TRUE(EndsWithoutTheAnswer(share, [&] {
    AppState state;
    state.form.txtPath[1] = tree / "mount/out";
    state.form.LstFolder.AddSortedBatch(Texts(entries));
    platform::RecordingDialogs dialogs("Branchwick");
    StopWhileWaiting progress;
    EXPECT_FALSE(plan::CreatePlannedFolders(state, dialogs, &progress));
    messages = dialogs.Messages();
  }));
  EXPECT_TRUE(messages.empty());
}

// Asks for a stop at the first report, and notes when the report came and
// when the stop was heard.
class StopAtTheFirstReport : public platform::WorkProgress {
 public:
  using Clock = std::chrono::steady_clock;
  void FoldersSoFar(std::size_t) override {
    if (!reported) reported = Clock::now();
  }
  bool StopRequested() override {
    if (reported && !stopHeard) stopHeard = Clock::now();
    return reported.has_value();
  }
  std::optional<Clock::time_point> reported;
  std::optional<Clock::time_point> stopHeard;
};

struct FirstRequestCase {
  const char* name;
  // Starts the work on `mount`, whose request for "stuck" does not answer;
  // true when it ended as a stopped run ends, with no message.
  std::function<bool(const std::string& mount, platform::WorkProgress& progress)> run;
};

const FirstRequestCase kFirstRequestCases[] = {
    {"the walk of a top that does not answer",
     [](const std::string& mount, platform::WorkProgress& progress) {
       NoVisitor visitor;
       return folders::WalkFolders(mount + "/stuck/", true, visitor, &progress) == folders::WalkEnd::Stopped;
     }},
    {"the creation run whose first folder is not made",
     [](const std::string& mount, platform::WorkProgress& progress) {
       AppState state;
       state.form.txtPath[1] = mount + "/out";
       state.form.LstFolder.AddSortedBatch({"/stuck", "/stuck/below", "/zz"});
       platform::RecordingDialogs dialogs("Branchwick");
       return !plan::CreatePlannedFolders(state, dialogs, &progress) && dialogs.Messages().empty();
     }},
};

TEST(BlockedRequest, AFirstRequestThatDoesNotAnswerLeavesTheProgressShownAndTheStopHeard) {
  for (const FirstRequestCase& first : kFirstRequestCases) {
    SCOPED_TRACE(first.name);
    TempTree tree;
    tree.MakeFolders({"mount", "backing/out", "backing/stuck/a"});
    SlowShare share(tree / "backing", tree / "mount", 1000, false, "stuck");
    ASSERT_TRUE(share.mounted()) << share.reason();
    StopAtTheFirstReport progress;
    bool stopped = false;
    const auto start = StopAtTheFirstReport::Clock::now();
    std::optional<StopAtTheFirstReport::Clock::time_point> end;
    EXPECT_TRUE(EndsWithoutTheAnswer(share, [&] {
      stopped = first.run(tree / "mount", progress);
      end = StopAtTheFirstReport::Clock::now();
    }));
    EXPECT_TRUE(stopped);
    ASSERT_TRUE(progress.reported && progress.stopHeard && end);
    EXPECT_LT(*progress.reported - start, std::chrono::seconds(1));
    EXPECT_LT(*end - *progress.stopHeard, std::chrono::seconds(1));
  }
}

}  // namespace
