#include "EXE/commands/ok_button.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "EXE/plan/branchwick_messages.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/making/stopped_creation.h"
#include "shared/names/folder_name.h"
#include "tests/support/creation_runs.h"
#include "tests/support/open_files.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;
using platform::Answer;
using Kind = platform::RecordingDialogs::Kind;

const std::string kDestinationHint = "右のボタンからコピー先のフォルダパスを選択　→";
// Stands for the destination of an earlier run. A run that is refused, declined or stopped has to
// leave this value in place.
const std::string kBefore = "/earlier";

class CreationRunTest : public testing::Test {
 protected:
  CreationRunTest() { state_.lastDestinationFolder = kBefore; }

  // The plan is added to the list, not put in place of it, so a second press within one test calls
  // ClickOkButton directly.
  void Run(const std::string& destination, const Texts& plan) {
    state_.form.txtPath[1] = destination;
    state_.form.LstFolder.AddSortedBatch(plan);
    commands::ClickOkButton(state_, dialogs_, fields_.inputs);
  }

  // kMany folders f10000, f10001, ... planned into the empty folder "out", for runs stopped midway.
  static constexpr std::size_t kMany = 3000;
  void PlanManyInOut() {
    tree_.MakeFolders({"out"});
    state_.form.txtPath[1] = tree_ / "out";
    Texts plan;
    // Starting at 10000 gives the numbers five digits up to f12999, so the order by text is also
    // the order by number, and a folder's name tells its place in the plan.
    for (std::size_t i = 0; i < kMany; ++i) plan.push_back("/f" + std::to_string(10000 + i));
    state_.form.LstFolder.AddSortedBatch(plan);
  }

  TempTree tree_;
  AppState state_;
  platform::RecordingDialogs dialogs_{"Branchwick"};
  // Has to follow dialogs_, which it is built with: members are constructed in the order of their
  // declaration.
  ScriptedFields fields_{dialogs_};
};

TEST_F(CreationRunTest, CreatesThePlanAndRemembersTheDestination) {
  tree_.MakeFolders({"out"});
  Run(tree_ / "out", {"/a", "/a/b"});
  EXPECT_EQ(tree_.Folders("out"), (Texts{"/a", "/a/b"}));
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kSucceeded});
  EXPECT_EQ(state_.lastDestinationFolder, tree_ / "out");
  EXPECT_EQ(Entries(state_.form.LstFolder), (Texts{"/a", "/a/b"}));
}

TEST_F(CreationRunTest, ASecondRunStopsAtTheFirstEntry) {
  tree_.MakeFolders({"out"});
  Run(tree_ / "out", {"/a", "/a/b"});
  // The first run left a success message and a new destination. Both are reset, so the checks
  // below see the second run alone.
  dialogs_.Clear();
  state_.lastDestinationFolder = kBefore;
  commands::ClickOkButton(state_, dialogs_, fields_.inputs);
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kAlreadyExists + kCrLf + "/a"});
  EXPECT_EQ(state_.lastDestinationFolder, kBefore);
}

// The counterpart of the yes_trailing_separator case below: a folder that exists is remembered
// with its separator, one that has to be created first is remembered without it.
TEST_F(CreationRunTest, AnExistingDestinationWithATrailingSeparatorIsKeptAsTyped) {
  tree_.MakeFolders({"out"});
  Run(tree_ / "out/", {"/a"});
  EXPECT_EQ(tree_.Folders("out"), Texts{"/a"});
  EXPECT_EQ(state_.lastDestinationFolder, tree_ / "out/");
}

struct MissingCase {
  std::string name;
  std::string typed;  // relative to the tree
  Answer answer;
  Texts created;           // below the tree
  std::string remembered;  // relative to the tree; empty: the earlier value stays
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingDestination : public CreationRunTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDestination, IsCreatedOnlyWhenTheUserSaysYes) {
  dialogs_.answers = {GetParam().answer};
  const std::string typed = tree_ / GetParam().typed;
  Run(typed, {"/a"});
  // Stops here when nothing was asked, since front() on an empty list is undefined.
  ASSERT_FALSE(dialogs_.events.empty());
  EXPECT_EQ(dialogs_.events.front().kind, Kind::Question);
  EXPECT_EQ(dialogs_.events.front().text, typed + kCrLf + branchwick_message::kAskCreate);
  EXPECT_EQ(tree_.Folders(), GetParam().created);
  EXPECT_EQ(state_.lastDestinationFolder, GetParam().remembered.empty() ? kBefore : tree_ / GetParam().remembered);
  EXPECT_EQ(dialogs_.Messages(), GetParam().answer == Answer::Yes ? Texts{branchwick_message::kSucceeded} : Texts{});
}

// Yes also creates missing levels above the destination, as new/deeper shows. After No the disk
// stays empty and no message follows the question.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingDestination,
    testing::Values(MissingCase{"yes", "new", Answer::Yes, {"/new", "/new/a"}, "new"},
                    MissingCase{"yes_two_levels",
                                "new/deeper",
                                Answer::Yes,
                                {"/new", "/new/deeper", "/new/deeper/a"},
                                "new/deeper"},
                    MissingCase{"yes_trailing_separator", "new/", Answer::Yes, {"/new", "/new/a"}, "new"},
                    MissingCase{"no", "new", Answer::No, {}, ""}),
    [](const auto& info) { return info.param.name; });

// The hint is handled like typed text: the question comes first, and the refusal as a path follows
// only after Yes.
TEST_F(CreationRunTest, TheHintTextIsAskedAboutAndRefusedAsAPath) {
  dialogs_.answers = {Answer::Yes};
  Run(kDestinationHint, {"/a"});
  ASSERT_FALSE(dialogs_.events.empty());
  EXPECT_EQ(dialogs_.events.front().text, kDestinationHint + kCrLf + branchwick_message::kAskCreate);
  EXPECT_EQ(dialogs_.Messages(), Texts{"パス名が不正です。"});
  EXPECT_EQ(state_.lastDestinationFolder, kBefore);
}

// The dash is needed because an empty destination here would be joined to the tree's root and so
// name an existing folder.
struct StopCase {
  std::string name;
  std::string destination;  // relative to the tree; "-" for the empty text
  Texts plan;
  Texts messages;
  Texts focus;
  Texts created;  // below the destination folder "out"
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StoppedRun : public CreationRunTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppedRun, ReportsItsCauseAndKeepsWhatWasMade) {
  tree_.MakeFolders({"out"});
  tree_.MakeFile("file");
  Run(GetParam().destination == "-" ? "" : tree_ / GetParam().destination, GetParam().plan);
  EXPECT_EQ(dialogs_.Messages(), GetParam().messages);
  EXPECT_EQ(dialogs_.FocusMoves(), GetParam().focus);
  EXPECT_EQ(tree_.Folders("out"), GetParam().created);
  EXPECT_EQ(state_.lastDestinationFolder, kBefore);
}

// One byte more than the 255 that common Linux file systems allow for a single name.
const std::string kLongName(256, 'n');

// A refusal in the middle does not undo earlier entries: with /b neither planned nor on disk, /b/c
// fails but /a stays. The empty destination is the one case that moves the focus, to the field the
// user has to fill.
INSTANTIATE_TEST_SUITE_P(
    Table, StoppedRun,
    testing::Values(
        StopCase{"empty_destination", "-", {"/a"}, {branchwick_message::kNoDestination}, {"txtPath(1)"}, {}},
        StopCase{"empty_plan", "out", {}, {"作成するフォルダが存在しません。"}, {}, {}},
        StopCase{"destination_is_a_file", "file", {"/a"}, {branchwick_message::kParentMissing}, {}, {}},
        StopCase{"parent_not_planned", "out", {"/a", "/b/c"}, {branchwick_message::kParentMissing}, {}, {"/a"}},
        StopCase{"name_of_256_bytes",
                 "out",
                 {"/a", "/b", "/b/" + kLongName},
                 {branchwick_message::kNameTooLong + kCrLf + "/b/" + kLongName},
                 {},
                 {"/a", "/b"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CreationRunTest, APathBeyondTheSystemLimitIsTooLong) {
  tree_.MakeFolders({"out"});
  const std::string level = "/" + std::string(250, 'd');
  Texts plan;
  std::string entry;
  // The 4 is the length of "/out", and each level adds 251 bytes. With a root of 20 bytes, 16
  // levels make 24 + 4016 = 4040, which still fits, so a 17th is added and reaches 4291. The loop
  // thus ends with exactly one entry over the limit of 4095, and the one before it must have been
  // made.
  while (tree_.root().size() + 4 + entry.size() <= 4095) {
    entry += level;
    plan.push_back(entry);
  }
  Run(tree_ / "out", plan);
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kNameTooLong + kCrLf + plan.back()});
  EXPECT_TRUE(std::filesystem::exists(tree_ / "out" + plan[plan.size() - 2]));
}

TEST_F(CreationRunTest, NamesThatAreNotPlainTextAreCreatedByteForByte) {
  tree_.MakeFolders({"out"});
  // The bytes 82 a0 are not valid UTF-8; the others hold a space, markup, quotes and a line break.
  // Any conversion or escaping on the way to the disk would change a name.
  const Texts plan = {"/\x82\xa0", "/\x82\xa0/a b", "/<html>", "/q\"'", "/x\ny"};
  Run(tree_ / "out", plan);
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kSucceeded});
  Texts expected = plan;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tree_.Folders("out"), expected);
}

TEST_F(CreationRunTest, AFullFileSystemShowsItsCodeAndKeepsTheEarlierFolders) {
  tree_.MakeFolders({"full"});
  // Four inodes cannot hold twenty folders, so the run fails early for lack of space. Mounting may
  // not be permitted where the test runs, in which case it is skipped.
  SmallMount full(tree_ / "full", "size=64k,nr_inodes=4");
  if (!full.mounted()) GTEST_SKIP() << full.reason();
  Texts plan;
  for (int i = 10; i < 30; ++i) plan.push_back("/" + std::to_string(i));
  Run(tree_ / "full", plan);
  EXPECT_EQ(dialogs_.Messages(), Texts{"112"});
  EXPECT_TRUE(std::filesystem::exists(tree_ / "full/10"));
  EXPECT_EQ(state_.lastDestinationFolder, kBefore);
}

// Runs the OK button as a user that the folder modes stop; 0 when the
// messages and focus moves are as expected.
int RunUnprivilegedExpecting(const std::string& destination, const Texts& messages, const Texts& focus) {
  // State and dialogs are built inside the function and the result comes back as a number: 1 for
  // wrong messages, 2 for wrong focus moves, and 100 below when there was no result.
  const auto result = RunUnprivileged([&] {
    AppState state;
    platform::RecordingDialogs dialogs("Branchwick");
    state.form.txtPath[1] = destination;
    state.form.LstFolder.AddSorted("/a");
    ScriptedFields fields(dialogs);
    commands::ClickOkButton(state, dialogs, fields.inputs);
    if (dialogs.Messages() != messages) return 1;
    if (dialogs.FocusMoves() != focus) return 2;
    return 0;
  });
  return result.value_or(100);
}

TEST_F(CreationRunTest, OtherRefusalsShowTheirCodeAndFailedLookupsThePath) {
  // The other user has to be able to pass through the root, or both cases would fail there and not
  // at their own folder.
  ASSERT_EQ(::chmod(tree_.root().c_str(), 0755), 0);
  tree_.MakeFolders({"readonly", "closed"});
  // Mode 0555 lets the user enter but not create, which gives the bare code. Mode 0 already blocks
  // the lookup of closed/x, which gives the path and sends the focus back to the destination.
  ASSERT_EQ(::chmod((tree_ / "readonly").c_str(), 0555), 0);
  ASSERT_EQ(::chmod((tree_ / "closed").c_str(), 0), 0);
  EXPECT_EQ(RunUnprivilegedExpecting(tree_ / "readonly", {"5"}, {}), 0);
  const std::string unseen = tree_ / "closed/x";
  EXPECT_EQ(RunUnprivilegedExpecting(unseen, {branchwick_message::kPathNotFound + kCrLf + unseen}, {"txtPath(1)"}), 0);
  ASSERT_EQ(::chmod((tree_ / "closed").c_str(), 0755), 0);
}

TEST_F(CreationRunTest, ALevelSwappedForALinkMidRunGetsNothingBelowIt) {
  tree_.MakeFolders({"out", "elsewhere"});
  struct Case {
    const char* name;
    Texts plan;
    const char* madeLast;  // the swap comes right after this folder is made
    const char* swapped;
    Texts messages;
  };
  // Held already: nothing more goes into the renamed folder, which is no
  // longer where the plan puts it. Just made, not held yet: refused, as it
  // is no folder, and what was made after it is taken back.
  const Texts held = {"/h", "/h/d", "/h/e"};
  const Texts opened = {"/a", "/a/b", "/a/b/c", "/a/z"};
  const std::vector<Case> cases = {{"held", held, "d", "out/h", {branchwick_message::kParentMissing}},
                                   {"opened", opened, "b", "out/a/b", {branchwick_message::kParentMissing}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state;
    state.form.txtPath[1] = tree_ / "out";
    state.form.LstFolder.AddSortedBatch(c.plan);
    platform::RecordingDialogs dialogs("Branchwick");
    platform::SetAfterMakeHook([&](const std::string& name) {
      if (name != c.madeLast) return;
      ASSERT_EQ(::rename((tree_ / c.swapped).c_str(), (tree_ / c.swapped + ".moved").c_str()), 0);
      tree_.MakeLink(c.swapped, tree_ / "elsewhere");
    });
    ScriptedFields fields(dialogs);
    commands::ClickOkButton(state, dialogs, fields.inputs);
    platform::SetAfterMakeHook(nullptr);
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_TRUE(tree_.Folders("elsewhere").empty());
  }
  EXPECT_EQ(tree_.Folders("out/h.moved"), Texts{"/d"});
  EXPECT_FALSE(std::filesystem::exists(tree_ / "out/a/z"));
}

// Many folders are made at once; what remains is what a run one folder at a
// time leaves: exactly the entries before the refused one.
TEST_F(CreationRunTest, ARefusedEntryInTheMiddleLeavesExactlyTheEntriesBeforeIt) {
  tree_.MakeFolders({"out", "full"});
  tree_.MakeFile("out/d300");
  Texts plan;
  for (int i = 0; i < 500; ++i) {
    // Padding to three digits keeps the text order equal to the number order, so d300 comes right
    // after d299 and its sub-folders.
    plan.push_back("/d" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i));
  }
  Texts below;
  for (int i = 0; i < 5; ++i) below.push_back(plan[299] + "/" + std::to_string(i));
  Texts withBelow = plan;
  // The five entries below d299 go in at index 300, directly behind their parent and ahead of the
  // blocked d300, which is a file.
  withBelow.insert(withBelow.begin() + 300, below.begin(), below.end());
  Run(tree_ / "out", withBelow);
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kAlreadyExists + kCrLf + "/d300"});
  // d000 to d299 are 300 entries and the five below d299 make 305. Nothing from d301 on may
  // remain, even if it was made ahead.
  Texts expected(withBelow.begin(), withBelow.begin() + 305);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tree_.Folders("out"), expected);
}

// Folders that get sub-folders are held while entries are made in them:
// however many are made side by side, a plan of which nearly every entry
// gets one is made whole at a low limit of open files as at the desktop's.
TEST_F(CreationRunTest, APlanOfDeepChainsIsMadeWholeWithinTheOpenFileLimit) {
  Texts plan;  // 300 chains of six levels
  for (int top = 0; top < 300; ++top) {
    std::string entry = "/c" + std::to_string(1000 + top);
    // The entry is stored before it grows, so a chain runs from /c1000 through /c1000/n down to
    // five n levels, and 300 chains give 1800 entries. Five of six entries are parents that have
    // to be held.
    for (int level = 0; level < 6; ++level, entry += "/n") plan.push_back(entry);
  }
  for (const rlim_t files : {256, 1024}) {
    const std::string out = "out" + std::to_string(files);
    tree_.MakeFolders({out});
    const int exit = WithOpenFiles(files, [&] {
      const Texts messages = MessagesOfCreation(tree_ / out, plan);
      // Only a number is returned from the limited run, so the messages are printed here to make a
      // failure readable.
      for (const std::string& message : messages) std::fprintf(stderr, "message: %s\n", message.c_str());
      return messages == Texts{branchwick_message::kSucceeded} ? 0 : 1;
    });
    EXPECT_EQ(exit, 0) << files;
    EXPECT_EQ(tree_.Folders(out).size(), plan.size()) << files;
  }
}

TEST_F(CreationRunTest, AFullFileSystemLeavesAPrefixOfThePlan) {
  tree_.MakeFolders({"full"});
  SmallMount full(tree_ / "full", "size=256k,nr_inodes=60");
  if (!full.mounted()) GTEST_SKIP() << full.reason();
  Texts plan;
  // 200 folders against 60 inodes. How many fit depends on the file system, so the test takes the
  // number found on disk and requires that these are the first ones of the plan, without a gap.
  for (int i = 100; i < 300; ++i) plan.push_back("/" + std::to_string(i));
  Run(tree_ / "full", plan);
  EXPECT_EQ(dialogs_.Messages(), Texts{"112"});
  const Texts made = tree_.Folders("full");
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made, Texts(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(made.size())));
}

// A stopped run closes with one message: how many folders it made, and where.
TEST_F(CreationRunTest, StopsAtTheNextEntryWhenAskedAndSaysWhatItMade) {
  tree_.MakeFolders({"out"});
  state_.form.txtPath[1] = tree_ / "out";
  state_.form.LstFolder.AddSortedBatch({"/a", "/a/b", "/c", "/d"});
  ScriptedProgress progress;
  // Asked once /a/b is made: the run ends before /c.
  progress.stopWhen = [&] { return std::filesystem::exists(tree_ / "out/a/b"); };
  commands::ClickOkButton(state_, dialogs_, fields_.inputs, &progress);
  EXPECT_EQ(tree_.Folders("out"), (Texts{"/a", "/a/b"}));
  EXPECT_EQ(dialogs_.Messages(), Texts{"中止しました。作成したフォルダ: 2 個\r\n" + tree_ / "out"});
  EXPECT_EQ(state_.lastDestinationFolder, kBefore);
}

// A large run stopped in the middle counts exactly the folders that stay.
TEST_F(CreationRunTest, AStopInALargeRunCountsTheFoldersThatStay) {
  PlanManyInOut();
  // Folders are made ahead of those the run has counted: the stop comes once both have begun.
  ScriptedProgress progress;
  bool counted = false;
  progress.onReport = [&](std::size_t count) { counted = counted || count > 0; };
  // f11000 is the 1001st folder. Waiting for it and for a count above 0 makes sure that the stop
  // meets a run with folders both counted and made ahead.
  progress.stopWhen = [&] { return counted && std::filesystem::exists(tree_ / "out/f11000"); };
  commands::ClickOkButton(state_, dialogs_, fields_.inputs, &progress);
  // The number is read from the disk and then expected in the message, because where exactly the
  // stop falls varies. The two bounds rule out a stop before the start or after the end.
  const std::size_t made = tree_.Folders("out").size();
  EXPECT_GT(made, 0U);
  EXPECT_LT(made, kMany);
  EXPECT_EQ(dialogs_.Messages(), Texts{stopped_creation::StoppedMessage({{tree_ / "out", made}})});
}

// A folder being made ahead when the stop comes is waited for however long
// it takes on a local disk, and taken back with the rest: the count is
// still what stays.
TEST_F(CreationRunTest, AStopWaitsForAFolderMadeAheadAndCountsWhatStays) {
  PlanManyInOut();
  // Set in the hook while a folder is being made and read by the run's stop question, which may
  // happen on different threads.
  std::atomic<bool> slowOneBegun = false;
  platform::SetAfterMakeHook([&](const std::string& name) {
    if (name != "f11500") return;
    slowOneBegun = true;
    // Holds this one folder back long enough for the stop to be asked while it is still under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  });
  ScriptedProgress progress;
  progress.stopWhen = [&] { return slowOneBegun.load(); };
  commands::ClickOkButton(state_, dialogs_, fields_.inputs, &progress);
  platform::SetAfterMakeHook(nullptr);
  const std::size_t made = tree_.Folders("out").size();
  // f11500 has 1500 folders before it in the plan. A count below 1500 shows that it was taken
  // back, together with others made ahead.
  EXPECT_LT(made, 1500U);
  EXPECT_EQ(dialogs_.Messages(), Texts{stopped_creation::StoppedMessage({{tree_ / "out", made}})});
}

// One folder per entry: the window is told the whole count before the run starts.
TEST_F(CreationRunTest, TheRunTellsItsTotalBeforeTheFirstFolder) {
  tree_.MakeFolders({"out"});
  state_.form.txtPath[1] = tree_ / "out";
  state_.form.LstFolder.AddSortedBatch({"/a", "/a/b", "/c"});
  ScriptedProgress progress;
  // Asked during the run, so the total of 3 has to be there already. Returning false lets the run
  // finish, and the check after it shows that the total was told once.
  progress.stopWhen = [&] {
    EXPECT_EQ(progress.totals, std::vector<std::size_t>{3});
    return false;
  };
  commands::ClickOkButton(state_, dialogs_, fields_.inputs, &progress);
  EXPECT_EQ(progress.totals, std::vector<std::size_t>{3});
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kSucceeded});
}

// A refusal ends the run with its own message only, though a stop was asked as well.
TEST_F(CreationRunTest, ARefusalIsTheOnlyMessageOfItsRun) {
  tree_.MakeFolders({"out/c"});
  state_.form.txtPath[1] = tree_ / "out";
  state_.form.LstFolder.AddSortedBatch({"/a", "/c", "/d"});
  ScriptedProgress progress;
  // The stop becomes true as soon as the refusal of /c has been shown. Both endings then apply,
  // and a second message with the count of folders must not follow.
  progress.stopWhen = [&] { return !dialogs_.Messages().empty(); };
  commands::ClickOkButton(state_, dialogs_, fields_.inputs, &progress);
  EXPECT_EQ(dialogs_.Messages(), Texts{std::string(branchwick_message::kAlreadyExists) + "\r\n/c"});
}

}  // namespace
