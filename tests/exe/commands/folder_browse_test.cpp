/*
 * Drives BrowseForFolder with scripted picks and checks what each outcome does to the plan, the
 * form and the remembered folders. Index 0 picks the source, which is scanned into the plan; index
 * 1 picks the destination, which leaves the plan as it is. RecordingDialogs hands out
 * pickedFolders in order, an empty optional being Cancel, and records titles, start folders,
 * messages and focus moves for the checks.
 */
#include "EXE/commands/folder_browse.h"

#include <gtest/gtest.h>

#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
using platform::RecordingDialogs;
const std::string kSourceTitle = branchwick_message::kPickSource;
const std::string kDestinationTitle = branchwick_message::kPickDestination;

struct SourceCase {
  std::string name;
  bool withRoot;  // chkDir(1)
  Plan plan;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class PickedSourceTest : public testing::TestWithParam<SourceCase> {};

TEST_P(PickedSourceTest, IsScannedIntoThePlan) {
  const SourceCase& c = GetParam();
  TempTree tree;
  tree.MakeFolders({"src/a/x"});
  tree.MakeFile("src/f.txt");
  AppState state = StateWithPlan({"/old"});
  state.form.chkDir[1] = c.withRoot;
  RecordingDialogs dialogs("Branchwick");
  dialogs.pickedFolders.push_back(tree / "src");
  commands::BrowseForFolder(0, state, dialogs);
  EXPECT_EQ(Entries(state), c.plan);
  EXPECT_EQ(state.planMode, c.withRoot ? PlanMode::ScanWithRoot : PlanMode::ScanContents);
  EXPECT_EQ(state.form.txtPath[0], tree / "src");
  EXPECT_EQ(state.lastSourceFolder, tree / "src");
  // The whole event list is compared, so a scan that succeeds may neither show a message nor move
  // the focus.
  EXPECT_EQ(dialogs.events,
            (std::vector<RecordingDialogs::Event>{{RecordingDialogs::Kind::Picker, "Branchwick", kSourceTitle}}));
  EXPECT_EQ(dialogs.pickerStarts, std::vector<std::string>{""});
}

// Without the root, src/a/x gives /a and /a/x; with it the picked folder's own name leads, giving
// /src, /src/a and /src/a/x. The file f.txt appears in neither plan.
INSTANTIATE_TEST_SUITE_P(Cases, PickedSourceTest,
                         testing::Values(SourceCase{"contents", false, {"/a", "/a/x"}},
                                         SourceCase{"with_root", true, {"/src", "/src/a", "/src/a/x"}}),
                         [](const auto& info) { return info.param.name; });

TEST(BrowseForFolderTest, CancelChangesNothing) {
  for (const int index : {0, 1}) {
    AppState state = StateWithPlan({"/a"}, 0);
    state.lastSourceFolder = "/s";
    state.lastDestinationFolder = "/d";
    // Taken after the remembered folders are set, so it holds the complete state that Cancel has
    // to leave behind, for either index.
    const AppState before = state;
    RecordingDialogs dialogs("Branchwick");
    dialogs.pickedFolders.push_back(std::nullopt);
    commands::BrowseForFolder(index, state, dialogs);
    EXPECT_EQ(Entries(state), Entries(before));
    EXPECT_EQ(state.form.txtPath, before.form.txtPath);
    EXPECT_EQ(state.planMode, before.planMode);
    EXPECT_EQ(state.lastSourceFolder, "/s");
    EXPECT_EQ(state.lastDestinationFolder, "/d");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  }
}

TEST(BrowseForFolderTest, DestinationIsRememberedAndTakesTheFocus) {
  AppState state = StateWithPlan({"/a"}, 0);
  state.lastSourceFolder = "/s";
  RecordingDialogs dialogs("Branchwick");
  // The second pick is queued for the second call below, whose picker must open at /out, the
  // folder the first call remembered.
  dialogs.pickedFolders = {"/out", "/other"};
  commands::BrowseForFolder(1, state, dialogs);
  EXPECT_EQ(state.form.txtPath[1], "/out");
  EXPECT_EQ(state.lastDestinationFolder, "/out");
  EXPECT_EQ(state.lastSourceFolder, "/s");
  EXPECT_EQ(Entries(state), Plan{"/a"});
  EXPECT_EQ(dialogs.FocusMoves(), std::vector<std::string>{"txtPath(1)"});
  commands::BrowseForFolder(1, state, dialogs);
  EXPECT_EQ(dialogs.pickerStarts, (std::vector<std::string>{"", "/out"}));
  EXPECT_EQ(dialogs.events.front().text, kDestinationTitle);
}

TEST(BrowseForFolderTest, EachRoleOpensAtItsOwnRememberedFolder) {
  TempTree tree;
  tree.MakeFolders({"work/a"});
  AppState state = StateWithPlan({});
  RecordingDialogs dialogs("Branchwick");
  // One real pick, then two cancels. The second source picker opens at work, while the destination
  // picker still gets an empty start: a remembered source must not leak into the other role.
  dialogs.pickedFolders = {tree / "work", std::nullopt, std::nullopt};
  commands::BrowseForFolder(0, state, dialogs);
  commands::BrowseForFolder(0, state, dialogs);
  commands::BrowseForFolder(1, state, dialogs);
  EXPECT_EQ(dialogs.pickerStarts, (std::vector<std::string>{"", tree / "work", ""}));
}

TEST(BrowseForFolderTest, AFailedScanKeepsTheRememberedSource) {
  AppState state = StateWithPlan({});
  state.lastSourceFolder = "/before";
  RecordingDialogs dialogs("Branchwick");
  dialogs.pickedFolders.push_back("/no/such/folder");
  commands::BrowseForFolder(0, state, dialogs);
  EXPECT_EQ(state.lastSourceFolder, "/before");
  // The form shows the failed pick although the remembered source stays, so the two values differ
  // after a failed scan.
  EXPECT_EQ(state.form.txtPath[0], "/no/such/folder");
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{std::string(branchwick_message::kPathNotFound) + "\r\n/no/such/folder/"});
}

TEST(BrowseForFolderTest, BlankPathIsAFailedSearch) {
  AppState state = StateWithPlan({"/a"});
  RecordingDialogs dialogs("Branchwick");
  // Two blanks are a pick, not a Cancel: the user gets a message, and the blank text is not
  // remembered as destination.
  dialogs.pickedFolders.push_back("  ");
  commands::BrowseForFolder(1, state, dialogs);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{branchwick_message::kSearchFailed});
  EXPECT_EQ(state.lastDestinationFolder, "");
  EXPECT_EQ(Entries(state), Plan{"/a"});
}

}  // namespace
