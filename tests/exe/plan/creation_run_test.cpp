// The creation run where the world changes under it or the memory runs
// short: a held level moved away gets nothing more, what could not be taken
// back is told, and running short of memory is a refusal with its message.
#include "EXE/plan/creation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "EXE/plan/branchwick_messages.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/limited_memory.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// `count` top folders of `width` sub-folders each, in plan order.
Texts Grid(std::size_t count, std::size_t width) {
  Texts plan;
  for (std::size_t top = 0; top < count; ++top) {
    const std::string name = "/t" + std::to_string(1000 + top);
    plan.push_back(name);
    for (std::size_t below = 0; below < width; ++below) plan.push_back(name + "/s" + std::to_string(1000 + below));
  }
  return plan;
}

struct Creation {
  AppState state;
  platform::RecordingDialogs dialogs{"Branchwick"};
  bool created = false;

  Creation(const std::string& destination, const Texts& plan) {
    state.form.txtPath[1] = destination;
    state.form.LstFolder.AddSortedBatch(plan);
  }
  void Run() { created = plan::CreatePlannedFolders(state, dialogs); }
};

// A level held for the entries below it and moved out of the destination
// meanwhile (on the same file system) gets nothing more: it is refused as a
// link in its place would be, whether it is the level the next entry is
// made in or one above it, in a small run or a large one side by side.
TEST(CreationRun, AHeldLevelMovedOutOfTheDestinationGetsNothingMore) {
  struct Case {
    const char* name;
    Texts plan;
    const char* madeLast;  // the move comes right after this folder is made
    const char* moved;     // the level moved, relative to the destination
    std::size_t madeOutsideAtMost;
  };
  const Texts chain = {"/m", "/m/a", "/m/a/b", "/m/a/c"};
  Texts filled = Grid(1, 100);
  for (std::size_t i = 0; i < 100; ++i) {
    for (const std::string below : {"/x", "/y"}) filled.push_back(filled[1 + i] + below);
  }
  const std::vector<Case> cases = {
      {"the level made in", chain, "b", "m/a", 1},
      {"a level above", chain, "b", "m", 2},
      // Whatever was already under way when the move came ends there.
      {"a filled top level", filled, "s1010", "t1000", filled.size() / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.MakeFolders({"out", "outside"});
    Creation creation(tree / "out", c.plan);
    const std::string outside = tree / "outside/moved";
    platform::SetAfterMakeHook([&](const std::string& name) {
      if (name == c.madeLast) ASSERT_EQ(::rename((tree / "out/" + c.moved).c_str(), outside.c_str()), 0);
    });
    creation.Run();
    platform::SetAfterMakeHook(nullptr);
    EXPECT_FALSE(creation.created);
    EXPECT_EQ(creation.dialogs.Messages(), Texts{branchwick_message::kParentMissing});
    EXPECT_LE(tree.Folders("outside/moved").size(), c.madeOutsideAtMost);
  }
}

// A refusal in a run side by side: what was made after the refused entry
// is taken back, and what could not be is told in the same message.
TEST(CreationRun, FoldersMadeAfterTheRefusalThatStayAreTold) {
  TempTree tree;
  tree.MakeFolders({"out"});
  tree.MakeFile("out/t1000");
  Creation creation(tree / "out", Grid(300, 0));
  // Another program puts a file into two folders made after the refused one.
  platform::SetAfterMakeHook([&](const std::string& name) {
    if (name == "t1005" || name == "t1007") tree.MakeFile("out/" + name + "/kept.txt");
  });
  creation.Run();
  platform::SetAfterMakeHook(nullptr);
  EXPECT_EQ(creation.dialogs.Messages(),
            Texts{branchwick_message::kAlreadyExists + kCrLf + "/t1000" + kCrLf + branchwick_message::kLeftAheadBefore +
                  "2" + branchwick_message::kLeftAheadAfter});
  EXPECT_EQ(tree.Folders("out"), (Texts{"/t1005", "/t1007"}));
}

// An entry far beyond the path limit (a pasted line of ten thousand levels)
// is named in its message by its start and its end.
TEST(CreationRun, ATooLongEntryIsNamedShortened) {
  TempTree tree;
  tree.MakeFolders({"out"});
  std::string entry;
  for (int level = 0; level < 10000; ++level) entry += "/d123456789";
  Creation creation(tree / "out", {entry});
  creation.Run();
  EXPECT_EQ(creation.dialogs.Messages(), Texts{branchwick_message::kNameTooLong + kCrLf + entry.substr(0, 1024) + "…" +
                                               entry.substr(entry.size() - 1024)});
}

// However short the memory runs, the run ends with a message instead of a
// crash, nothing is made past the point where it ran out, and the plan
// stays as it was.
TEST(CreationRun, RunningShortOfMemoryIsARefusalWithItsMessage) {
  const Texts plan = Grid(100, 40);
  constexpr std::size_t kMessageRoom = 4096;
  std::size_t needed = 0;
  {
    TempTree tree;
    tree.MakeFolders({"out"});
    Creation creation(tree / "out", plan);
    const limited_memory::Watch watch;
    creation.Run();
    needed = watch.PeakAbove();
    ASSERT_TRUE(creation.created);
  }
  for (const std::size_t percent : {0, 10, 30, 60, 90}) {
    SCOPED_TRACE(percent);
    TempTree tree;
    tree.MakeFolders({"out"});
    Creation creation(tree / "out", plan);
    {
      // Room for the message at least, as memory given back after a refusal makes.
      const limited_memory::Cap cap(kMessageRoom + needed * percent / 100);
      creation.Run();
    }
    EXPECT_FALSE(creation.created);
    EXPECT_EQ(creation.dialogs.Messages(), Texts{branchwick_message::kCreationOutOfMemory});
    EXPECT_EQ(Entries(creation.state.form.LstFolder), Entries(PlanOf(plan)));
    // What stays is where a run one folder at a time would have stopped.
    const Texts made = tree.Folders("out");
    Texts prefix = Entries(PlanOf(plan));
    prefix.resize(made.size());
    std::sort(prefix.begin(), prefix.end());
    EXPECT_EQ(made, prefix);
  }
}

}  // namespace
