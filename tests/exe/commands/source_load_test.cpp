#include "EXE/commands/source_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "EXE/commands/folder_browse.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_operations.h"
#include "platform/command_line.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/making/folder_listing.h"
#include "shared/making/path_routines.h"
#include "shared/names/text_order.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"
#include "tests/support/vanishing_folder.h"

namespace {

using Texts = std::vector<std::string>;

// GoogleTest constructs the fixture anew for each test, so neither folders nor plan entries carry
// over from one to the next.
class SourceScanTest : public testing::Test {
 protected:
  SourceScanTest() {
    commands::StartUp(state_);
    // Everything the plan must not pick up lies beside the folders.
    tree_.MakeFolders({"src/a/x/y", "src/b", "src/.hidden/inner", "src/a/.dot"});
    // Files, links and names that begin with a full stop are left out. inner is missing from the
    // plans too, although its own name is visible, because the walk does not enter .hidden.
    tree_.MakeFile("src/f.txt");
    tree_.MakeFile("src/a/x/g");
    // If the walk followed this link, src/a would be planned a second time as /link, /link/x and
    // /link/x/y.
    tree_.MakeLink("src/link", tree_ / "src/a");
  }

  void Load(const std::string& path, bool deeper, bool withRoot) {
    // The boxes have to be set before the load, which reads them: the first asks for every level,
    // the second for the source folder as the top entry.
    state_.form.chkDir = {deeper, withRoot};
    commands::LoadSourceFolder(path, state_, dialogs_);
  }

  TempTree tree_;
  AppState state_;
  platform::RecordingDialogs dialogs_{"Branchwick"};
};

struct ScanCase {
  std::string name;
  int deeper;
  int withRoot;
  std::string source;  // relative to the tree
  Texts expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanModes : public SourceScanTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(ScanModes, PlansOnlyTheVisibleFolders) {
  Load(tree_ / GetParam().source, GetParam().deeper, GetParam().withRoot);
  EXPECT_EQ(Entries(state_.form.LstFolder), GetParam().expected);
  EXPECT_TRUE(dialogs_.events.empty());
  EXPECT_EQ(state_.planMode, GetParam().withRoot ? PlanMode::ScanWithRoot : PlanMode::ScanContents);
  // The box and lastSourceFolder keep the text as it was passed in, so src/a/ keeps its separator
  // and src gains none. Only sourcePath must end with one in either case.
  EXPECT_EQ(state_.form.txtPath[0], tree_ / GetParam().source);
  EXPECT_EQ(state_.lastSourceFolder, tree_ / GetParam().source);
  EXPECT_TRUE(state_.sourcePath.ends_with('/'));
  // -1 means that no entry is selected after a load.
  EXPECT_EQ(state_.selectedIndex, -1);
}

// Entries start below the source, or at its own name when the root is wanted, never at the full
// path. The row src/a/ shows that a closing separator does not make that name empty: the top entry
// is still /a. An empty folder gives one entry with its root and none without.
INSTANTIATE_TEST_SUITE_P(
    Table, ScanModes,
    testing::Values(
        ScanCase{"contents_every_level", 1, 0, "src", {"/a", "/a/x", "/a/x/y", "/b"}},
        ScanCase{"contents_one_level", 0, 0, "src", {"/a", "/b"}},
        ScanCase{"with_root_every_level", 1, 1, "src", {"/src", "/src/a", "/src/a/x", "/src/a/x/y", "/src/b"}},
        ScanCase{"with_root_one_level", 0, 1, "src", {"/src", "/src/a", "/src/b"}},
        ScanCase{"trailing_separator_names_the_last_part", 1, 1, "src/a/", {"/a", "/a/x", "/a/x/y"}},
        ScanCase{"empty_folder_with_root", 1, 1, "src/b", {"/b"}},
        ScanCase{"empty_folder_contents", 1, 0, "src/b", {}}),
    [](const auto& info) { return info.param.name; });

// The path / has no last part to use as a name, so no top entry is added even though one is asked
// for. A folder usr must come out as /usr.
TEST_F(SourceScanTest, RootGivesNoTopEntry) {
  state_.form.chkDir = {0, 1};
  state_.sourcePath = "/";
  state_.planMode = PlanMode::ScanWithRoot;
  ASSERT_TRUE(plan::BuildPlan(state_.planMode, state_, dialogs_));
  EXPECT_EQ(state_.rootName, "");
  Texts expected;
  const auto names = folders::ListSubfolders("/");
  // The names come from the real root of the machine, so the expected list is read at run time. It
  // is not sorted here, so ListSubfolders must return plan order by itself. The assertion protects
  // the dereference below.
  ASSERT_TRUE(names);
  for (const std::string& name : *names) expected.push_back("/" + name);
  EXPECT_EQ(Entries(state_.form.LstFolder), expected);
}

TEST_F(SourceScanTest, NamesThatAreNotPlainTextArePlannedByteForByte) {
  const Texts names = {"/\x82\xa0\x82\xa2", "/a b", "/a\nb", "/<html>x", "/q\"'"};
  TempTree odd;
  // The leading separator belongs to the plan entry, not to the folder name, so it is cut off. A
  // tree of its own keeps the fixture's folders out of the result.
  for (const std::string& name : names) odd.MakeFolders({name.substr(1)});
  Load(odd.root(), 1, 0);
  Texts expected = names;
  // The names stand in the table in no special order, so they are sorted with the plan's own
  // comparison before the lists are compared.
  std::sort(expected.begin(), expected.end(), text_order::PlanOrderLess());
  EXPECT_EQ(Entries(state_.form.LstFolder), expected);
}

struct RefusedSource {
  std::string name;
  std::string path;  // relative to the tree; "-" for the empty text
  Texts messages;
};

void PrintTo(const RefusedSource& c, std::ostream* os) { *os << c.name; }

class RefusedSources : public SourceScanTest, public testing::WithParamInterface<RefusedSource> {};

TEST_P(RefusedSources, LeaveThePreviousPlan) {
  FillPlan(state_, {"/old"});
  state_.form.txtPath[0] = "before";
  // The mark is needed because joining an empty text to the tree would not give an empty path.
  Load(GetParam().path == "-" ? "" : tree_ / GetParam().path, 1, 0);
  EXPECT_EQ(dialogs_.Messages(), GetParam().messages);
  EXPECT_EQ(Entries(state_.form.LstFolder), Texts{"/old"});
  EXPECT_EQ(state_.form.txtPath[0], "before");
  EXPECT_EQ(state_.lastSourceFolder, "");
}

// LoadSourceFolder takes folders only: a regular file, which opens as a plan when it is dropped on
// the list, is refused here. The empty text is the one case that is passed over without a message.
INSTANTIATE_TEST_SUITE_P(Table, RefusedSources,
                         testing::Values(RefusedSource{"dropped_file", "src/f.txt", {branchwick_message::kDropAFolder}},
                                         RefusedSource{"missing_path", "nowhere", {branchwick_message::kDropAFolder}},
                                         RefusedSource{"empty_text", "-", {}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SourceScanTest, AnEmptyCommandLineLoadsNothing) {
  const char* argv[] = {"Branchwick"};
  // With only the program's name there is no path to load, and that has to pass through both
  // helpers and the load without a dialog.
  commands::LoadSourceFolder(path::ExpandLongPath(platform::CommandLinePath(1, argv)), state_, dialogs_);
  EXPECT_TRUE(dialogs_.events.empty());
  EXPECT_EQ(state_.form.LstFolder.Count(), 0u);
}

TEST_F(SourceScanTest, AMissingTopFolderFailsTheScanWithItsPath) {
  FillPlan(state_, {"/old"});
  state_.sourcePath = tree_ / "gone";
  // Called directly because LoadSourceFolder would refuse the missing path first, with another
  // message.
  EXPECT_FALSE(plan::BuildPlan(PlanMode::ScanContents, state_, dialogs_));
  // The division binds tighter than the plus signs, so the path is joined before the message is
  // put together. It is shown with a closing separator although sourcePath was set without one.
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kPathNotFound + kCrLf + tree_ / "gone/"});
  EXPECT_EQ(dialogs_.FocusMoves(), Texts{"txtPath(0)"});
  EXPECT_EQ(Entries(state_.form.LstFolder), Texts{"/old"});
}

TEST_F(SourceScanTest, AFolderThatVanishesFailsOnlyItsOwnWalk) {
  TempTree big;
  Texts expected;
  for (int i = 0; i < 1100; ++i) {
    // Adding 10000 gives each number five digits, n10000 to n11099, so text order equals creation
    // order and expected needs no sorting. z follows them all.
    const std::string name = "n" + std::to_string(10000 + i);
    big.MakeFolders({name});
    expected.push_back("/" + name);
  }
  big.MakeFolders({"z/inner"});
  // /z is expected because its name comes from listing the top folder. /z/inner is not, since z
  // itself can no longer be listed.
  expected.push_back("/z");
  VanishingFolder vanishing(big / "z");
  state_.form.chkDir = {1, 0};
  commands::LoadSourceFolder(big.root(), state_, dialogs_, &vanishing);
  EXPECT_EQ(dialogs_.Messages(), Texts{branchwick_message::kPathNotFound + kCrLf + big / "z/"});
  EXPECT_EQ(Entries(state_.form.LstFolder), expected);
  // The load still counts as done, so the source is remembered in spite of the message.
  EXPECT_EQ(state_.lastSourceFolder, big.root());
}

// Runs a load as a user that the folder modes stop, and reports what it saw
// as one exit value: 0 when the plan and the messages are as expected.
int LoadUnprivileged(const std::string& path, const Texts& plan, const Texts& messages) {
  // Folder modes do not hold back root, so the load runs with its privileges dropped. The results
  // 1, 2 and 3 tell whether the plan, the messages or the focus differed.
  const auto result = RunUnprivileged([&] {
    AppState state;
    platform::RecordingDialogs dialogs("Branchwick");
    FillPlan(state, {"/old"});
    commands::LoadSourceFolder(path, state, dialogs);
    if (Entries(state.form.LstFolder) != plan) return 1;
    if (dialogs.Messages() != messages) return 2;
    if (dialogs.FocusMoves() != Texts{"txtPath(0)"}) return 3;
    return 0;
  });
  // 100 marks a run that gave no result, which keeps it apart from the codes above.
  return result.value_or(100);
}

TEST_F(SourceScanTest, AnUnreadableSubFolderIsReportedAndTheRestPlanned) {
  // The other user must be able to pass through the tree's root, or the load would fail there and
  // not at the folder under test.
  ASSERT_EQ(::chmod(tree_.root().c_str(), 0755), 0);
  tree_.MakeFolders({"src/closed/inner"});
  ASSERT_EQ(::chmod((tree_ / "src/closed").c_str(), 0), 0);
  EXPECT_EQ(LoadUnprivileged(tree_ / "src", {"/a", "/a/x", "/a/x/y", "/b", "/closed"},
                             {branchwick_message::kPathNotFound + kCrLf + tree_ / "src/closed/"}),
            0);
  // The mode is given back because an ordinary user could not list or empty the closed folder
  // afterwards. The check above is an EXPECT, so this line is reached even when it fails.
  ASSERT_EQ(::chmod((tree_ / "src/closed").c_str(), 0755), 0);
}

TEST_F(SourceScanTest, AnUnreadableSourceFolderLeavesTheListEmpty) {
  ASSERT_EQ(::chmod(tree_.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((tree_ / "src").c_str(), 0), 0);
  // Unlike a missing path, an unreadable source is still a folder and is not refused up front. The
  // load goes on, /old is lost and the failed listing puts nothing in its place.
  EXPECT_EQ(LoadUnprivileged(tree_ / "src", {}, {branchwick_message::kPathNotFound + kCrLf + tree_ / "src/"}), 0);
  ASSERT_EQ(::chmod((tree_ / "src").c_str(), 0755), 0);
}

// The three ways a source folder is scanned into the plan.
struct StoppedScanCase {
  std::string name;
  // One signature for three entry points that take their arguments differently, so that a single
  // test body can run them all.
  std::function<void(AppState&, platform::RecordingDialogs&, const std::string&, platform::WorkProgress&)> scan;
};

void PrintTo(const StoppedScanCase& c, std::ostream* os) { *os << c.name; }

class StoppedScans : public SourceScanTest, public testing::WithParamInterface<StoppedScanCase> {};

// A stopped scan leaves everything as it was before it: the plan (its order
// and highlight too), the source box and the scan's state, without a message.
TEST_P(StoppedScans, LeaveThePlanAndTheSourceAsBefore) {
  commands::LoadSourceFolder(tree_ / "src", state_, dialogs_);
  state_.form.LstFolder.ReplaceAt(1, "/zz");  // a rename leaves the list out of order
  // /zz now stands at index 1, where sorting would not leave it. Putting the plan back by scanning
  // or sorting again would therefore show.
  state_.form.LstFolder.Highlight(2);
  state_.selectedIndex = 2;
  state_.form.chkDir = {true, true};
  tree_.MakeFolders({"other/p/q/r", "other/s"});
  // Copied after all the preparations and before the scan, so that it holds exactly what the stop
  // must bring back.
  const AppState before = state_;
  // Asked before each listing: the source, p and p/q go on; the stop comes at p/q/r.
  ScriptedProgress progress;
  // By the time of the stop, p, p/q, p/q/r and s have already been found, so a scan that filled
  // the visible plan as it went would be caught.
  progress.stopAfter = 3;
  GetParam().scan(state_, dialogs_, tree_ / "other", progress);
  EXPECT_EQ(Entries(state_.form.LstFolder), Entries(before.form.LstFolder));
  EXPECT_EQ(state_.form.LstFolder.HighlightedIndex(), 2);
  EXPECT_EQ(state_.selectedIndex, 2);
  EXPECT_EQ(state_.form.txtPath[0], before.form.txtPath[0]);
  EXPECT_EQ(state_.sourcePath, before.sourcePath);
  EXPECT_EQ(state_.rootName, before.rootName);
  EXPECT_EQ(state_.planMode, before.planMode);
  EXPECT_EQ(state_.lastSourceFolder, before.lastSourceFolder);
  EXPECT_TRUE(dialogs_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, StoppedScans,
                         testing::Values(StoppedScanCase{"load",
                                                         [](AppState& state, platform::RecordingDialogs& dialogs,
                                                            const std::string& path, platform::WorkProgress& progress) {
                                                           commands::LoadSourceFolder(path, state, dialogs, &progress);
                                                         }},
                                         StoppedScanCase{"drop",
                                                         [](AppState& state, platform::RecordingDialogs& dialogs,
                                                            const std::string& path, platform::WorkProgress& progress) {
                                                           commands::DropOnPlanList({path}, state, dialogs, &progress);
                                                         }},
                                         StoppedScanCase{"browse",
                                                         [](AppState& state, platform::RecordingDialogs& dialogs,
                                                            const std::string& path, platform::WorkProgress& progress) {
                                                           // The recorder answers the folder dialog with this
                                                           // path, so it has to be in place before the browse
                                                           // call asks for one.
                                                           dialogs.pickedFolders.push_back(path);
                                                           commands::BrowseForFolder(0, state, dialogs, &progress);
                                                         }}),
                         [](const auto& info) { return info.param.name; });

// The work window shows where a long scan is: the source first, then a
// folder now and then, not every folder.
TEST_F(SourceScanTest, AScanTellsTheFolderItIsListingNowAndThen) {
  Texts many;
  for (int i = 0; i < 300; ++i) many.push_back("src/many/m" + std::to_string(i));
  tree_.MakeFolders(many);
  ScriptedProgress progress;
  state_.form.chkDir = {1, 0};
  commands::LoadSourceFolder(tree_ / "src", state_, dialogs_, &progress);
  // front() on an empty vector is undefined, so the test must end here if nothing was reported.
  ASSERT_FALSE(progress.listings.empty());
  EXPECT_EQ(progress.listings.front(), tree_ / "src/");
  // The walk has more than 300 folders to list, counting many itself and the fixture's own, so
  // fewer reports than that prove that some were skipped.
  EXPECT_LT(progress.listings.size(), many.size());
  for (const std::string& folder : progress.listings) {
    EXPECT_TRUE(folder.starts_with(tree_ / "src/") && folder.ends_with("/")) << folder;
  }
  EXPECT_TRUE(progress.totals.empty());
}

// A walk that lists everything is not stopped by a question that comes after it.
TEST_F(SourceScanTest, AScanThatEndsBeforeTheStopIsKept) {
  ScriptedProgress progress;
  // The visible tree has only five folders to list: src, a, a/x, a/x/y and b. The limit of 100 is
  // never reached.
  progress.stopAfter = 100;
  state_.form.chkDir = {1, 0};
  commands::LoadSourceFolder(tree_ / "src", state_, dialogs_, &progress);
  EXPECT_EQ(Entries(state_.form.LstFolder), (Texts{"/a", "/a/x", "/a/x/y", "/b"}));
  EXPECT_EQ(state_.lastSourceFolder, tree_ / "src");
}

}  // namespace
