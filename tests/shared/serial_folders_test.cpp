// {連番:N} numbered when the folder is made, in both programs that make
// folders: after the highest number in the folder it is made in, past a name
// taken meanwhile, and never the same number for two runs side by side.
#include "shared/making/serial_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EXE/plan/branchwick_messages.h"
#include "Make/create_messages.h"
#include "tests/support/both_engines.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

using MakeWith = std::function<Texts(const std::string& destination, const Texts& plan)>;

struct Engine {
  const char* name;
  MakeWith make;
  std::string succeeded;
};

std::vector<Engine> Engines() {
  return {{"Branchwick", [](const std::string& d, const Texts& p) { return MadeByBranchwick(d, p); },
           branchwick_message::kSucceeded},
          {"Create", [](const std::string& d, const Texts& p) { return MadeByCreate(d, p); },
           create_message::kCreated}};
}

struct SerialCase {
  const char* name;
  Texts folders;  // below out before the run
  Texts files;
  Texts plan;
  Texts after;  // below out afterwards
};

TEST(SerialFolders, TheNumberComesAfterTheHighestInTheFolder) {
  const Texts plan = {"/案件_{連番:3}", "/案件_{連番:3}/資料"};
  const std::vector<SerialCase> cases = {
      {"none yet", {}, {}, plan, {"/案件_001", "/案件_001/資料"}},
      // Gaps are not filled: the next is one more than the highest.
      {"gaps", {"out/案件_001", "out/案件_005"}, {}, plan, {"/案件_001", "/案件_005", "/案件_006", "/案件_006/資料"}},
      {"more digits than asked", {"out/案件_1234"}, {}, plan, {"/案件_1234", "/案件_1235", "/案件_1235/資料"}},
      // Other names around the number are not counted.
      {"other names",
       {"out/案件_002x", "out/見積_009", "out/案件_abc"},
       {},
       plan,
       {"/案件_001", "/案件_001/資料", "/案件_002x", "/案件_abc", "/見積_009"}},
      // A file holds the next number: its name is taken, so the one after.
      {"a file in the way", {"out/案件_001"}, {"out/案件_002"}, plan, {"/案件_001", "/案件_003", "/案件_003/資料"}},
      {"one digit by default", {"out/p9"}, {}, {"/p{連番}"}, {"/p10", "/p9"}},
      // Everything below follows the name made, a serial below a serial too.
      {"levels below",
       {"out/p1/q4"},
       {},
       {"/p{連番}", "/p{連番}/a", "/p{連番}/a/b", "/p{連番}/q{連番}", "/p{連番}/q{連番}/c"},
       {"/p1", "/p1/q4", "/p2", "/p2/a", "/p2/a/b", "/p2/q1", "/p2/q1/c"}},
  };
  for (const Engine& engine : Engines()) {
    SCOPED_TRACE(engine.name);
    for (const SerialCase& c : cases) {
      SCOPED_TRACE(c.name);
      TempTree tree;
      tree.MakeFolders({"out"});
      tree.MakeFolders(c.folders);
      for (const std::string& file : c.files) tree.MakeFile(file);
      EXPECT_EQ(engine.make(tree / "out", c.plan), Texts{engine.succeeded});
      EXPECT_EQ(tree.Folders("out"), c.after);
    }
  }
}

// A name found on disk that reads as a serial is no field: a plan marks its
// brace literal, a walk takes it as found, and both make it as it is.
TEST(SerialFolders, ANameFoundSoIsMadeAsFound) {
  for (const Engine& engine : Engines()) {
    SCOPED_TRACE(engine.name);
    TempTree tree;
    tree.MakeFolders({"out/案件_007"});
    // A plan file writes the literal brace %7B; the list holds it marked.
    const std::string found = engine.name == std::string("Create") ? "/案件_%7B連番}" : "/案件_\\{連番}";
    EXPECT_EQ(engine.make(tree / "out", {found, found + "/資料", "/新_{連番:3}"}), Texts{engine.succeeded});
    EXPECT_EQ(tree.Folders("out"), (Texts{"/新_001", "/案件_007", "/案件_{連番}", "/案件_{連番}/資料"}));
  }
  TempTree tree;
  tree.MakeFolders({"src/{連番}/x", "t"});
  PasteState state;
  state.currentSource = tree / "src";
  state.currentTarget = tree / "t";
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_TRUE(create::PasteStructurePair(state, dialogs));
  EXPECT_EQ(dialogs.Messages(), Texts{});
  EXPECT_EQ(tree.Folders("t"), (Texts{"/src", "/src/{連番}", "/src/{連番}/x"}));
}

// Runs side by side on one target, each listing the folder before it makes
// its own: every run gets a number of its own, the entries below in it.
TEST(SerialFolders, RunsSideBySideNeverTakeTheSameNumber) {
  constexpr int kThreads = 4;
  constexpr int kRunsEach = 10;
  for (const Engine& engine : Engines()) {
    SCOPED_TRACE(engine.name);
    TempTree tree;
    tree.MakeFolders({"out"});
    std::vector<std::thread> threads;
    std::vector<Texts> messages(kThreads * kRunsEach);
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int run = 0; run < kRunsEach; ++run) {
          messages[t * kRunsEach + run] = engine.make(tree / "out", {"/r{連番:2}", "/r{連番:2}/x"});
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (const Texts& shown : messages) EXPECT_EQ(shown, Texts{engine.succeeded});
    Texts expected;
    for (int number = 1; number <= kThreads * kRunsEach; ++number) {
      const std::string name = "/r" + std::string(number < 10 ? "0" : "") + std::to_string(number);
      expected.push_back(name);
      expected.push_back(name + "/x");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tree.Folders("out"), expected);
  }
}

// The step on its own, in a held folder.
TEST(SerialFolders, MakesTheNextNumberInAHeldFolder) {
  TempTree tree;
  tree.MakeFolders({"out/n1"});
  const platform::HeldFolder out = platform::HeldFolder::Named(tree / "out");
  const auto serial = serial_folders::SerialOf("n{連番}");
  ASSERT_TRUE(serial.has_value());
  std::string made;
  ASSERT_EQ(serial_folders::MakeSerial(out, *serial, made).code, platform::creation_code::kCreated);
  EXPECT_EQ(made, "n2");
  EXPECT_FALSE(serial_folders::SerialOf("plain").has_value());
  EXPECT_FALSE(serial_folders::SerialOf("{連番").has_value());
  // A folder that is not held refuses as its opening did.
  const platform::HeldFolder missing = platform::HeldFolder::Named(tree / "missing");
  EXPECT_EQ(serial_folders::MakeSerial(missing, *serial, made).code, platform::creation_code::kPathNotFound);
}

}  // namespace
