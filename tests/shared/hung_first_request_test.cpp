// A share whose very first request of a run does not answer: the lookup of
// Branchwick's destination, its opening, the walk of Create's source, the
// opening of its target, its first folder. The work window is told while the
// request still waits, 中止 ends the run while the share still hangs, and
// nothing is made or claimed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EXE/commands/ok_button.h"
#include "Make/paste_structures.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/scripted_fields.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Texts = std::vector<std::string>;

// The work window as the user sees it: 中止 is pressed once the window was
// told while the share held the request back.
class StopWhileHeldBack : public platform::WorkProgress {
 public:
  explicit StopWhileHeldBack(const SlowShare& share) : share_(share) {}
  void FoldersSoFar(std::size_t) override {
    if (share_.Waiting()) toldWhileWaiting = true;
  }
  bool StopRequested() override { return toldWhileWaiting; }
  bool toldWhileWaiting = false;

 private:
  const SlowShare& share_;
};

struct HungCase {
  const char* name;
  const char* hangOn;    // the last level of the path whose request hangs
  const char* hangOnly;  // the kind of request
  Texts backing;         // folders on the share
  Texts local;           // folders beside it
  // Runs the program's work; the folders that must stay empty are returned.
  std::function<Texts(const TempTree& tree, platform::UserDialogs& dialogs, platform::WorkProgress& progress)> run;
};

Texts RunOk(const std::string& destination, platform::UserDialogs& dialogs, platform::WorkProgress& progress) {
  AppState state;
  state.form.txtPath[1] = destination;
  state.form.LstFolder.AddSortedBatch({"/a", "/a/b", "/c"});
  ScriptedFields fields(dialogs);
  commands::ClickOkButton(state, dialogs, fields.inputs, &progress);
  EXPECT_FALSE(state.foldersMadeBeforeStop.has_value());
  EXPECT_TRUE(state.lastDestinationFolder.empty());
  return {destination};
}

// The folder list of `source` on the clipboard, or with `plan` that plan.
Texts RunPaste(const std::string& source, const std::string& target, platform::UserDialogs& dialogs,
               platform::WorkProgress& progress, const std::string& plan = "") {
  FakeClipboard clipboard;
  clipboard.held = folder_list_text::Entry(source);
  if (!plan.empty()) clipboard.heldData = platform::ClipboardData{std::string(platform::kPlanMimeType), plan};
  PasteState state;
  EXPECT_FALSE(create::PasteStructures(state, {target}, clipboard, dialogs, &progress));
  EXPECT_TRUE(state.stopped);
  return {target};
}

const HungCase kCases[] = {
    {"the lookup of Branchwick's destination",
     "dest",
     "lookup",
     {},
     {},
     [](const TempTree& tree, platform::UserDialogs& dialogs, platform::WorkProgress& progress) {
       RunOk(tree / "mount/dest", dialogs, progress);
       return Texts{tree / "backing"};
     }},
    {"the opening of Branchwick's destination",
     "dest",
     "opendir",
     {"backing/dest"},
     {},
     [](const TempTree& tree, platform::UserDialogs& dialogs, platform::WorkProgress& progress) {
       RunOk(tree / "mount/dest", dialogs, progress);
       return Texts{tree / "backing/dest"};
     }},
    {"the walk of Create's source",
     "src",
     "opendir",
     {"backing/src/x/y"},
     {"t"},
     [](const TempTree& tree, platform::UserDialogs& dialogs, platform::WorkProgress& progress) {
       return RunPaste(tree / "mount/src", tree / "t", dialogs, progress);
     }},
    {"the opening of Create's target",
     "t",
     "opendir",
     {"backing/t"},
     {"src/x/y"},
     [](const TempTree& tree, platform::UserDialogs& dialogs, platform::WorkProgress& progress) {
       RunPaste(tree / "src", tree / "mount/t", dialogs, progress);
       return Texts{tree / "backing/t"};
     }},
    {"the opening of Create's target for a pasted plan",
     "t",
     "opendir",
     {"backing/t"},
     {},
     [](const TempTree& tree, platform::UserDialogs& dialogs, platform::WorkProgress& progress) {
       RunPaste(tree / "src", tree / "mount/t", dialogs, progress, "/a\n/a/b\n");
       return Texts{tree / "backing/t"};
     }},
    {"the first folder of Create under its target",
     "src",
     "mkdir",
     {"backing/t"},
     {"src/x/y"},
     [](const TempTree& tree, platform::UserDialogs& dialogs, platform::WorkProgress& progress) {
       RunPaste(tree / "src", tree / "mount/t", dialogs, progress);
       return Texts{tree / "backing/t"};
     }},
};

TEST(HungFirstRequest, TheWindowIsToldAndTheStopEndsTheRunWhileTheShareStillHangs) {
  for (const HungCase& hung : kCases) {
    SCOPED_TRACE(hung.name);
    TempTree tree;
    Texts folders = hung.backing;
    folders.insert(folders.end(), hung.local.begin(), hung.local.end());
    folders.push_back("mount");
    folders.push_back("backing");
    tree.MakeFolders(folders);
    SlowShare share(tree / "backing", tree / "mount", 1000, false, hung.hangOn, hung.hangOnly);
    ASSERT_TRUE(share.mounted()) << share.reason();
    ShareWatchdog watchdog(share);
    platform::RecordingDialogs dialogs("Branchwick");
    StopWhileHeldBack progress(share);
    const Texts empty = hung.run(tree, dialogs, progress);
    const bool stillWaiting = share.Waiting();
    EXPECT_FALSE(watchdog.Answered());
    EXPECT_TRUE(progress.toldWhileWaiting);
    EXPECT_TRUE(stillWaiting);
    // No question, no refusal, no success: the user stopped the wait.
    EXPECT_EQ(dialogs.Messages(), Texts{});
    // Looked at on the backing folder, while the share still holds the request.
    for (const std::string& folder : empty) {
      SCOPED_TRACE(folder);
      EXPECT_EQ(tree.Folders(folder.substr(tree.root().size() + 1)), Texts{});
    }
    share.Answer();
  }
}

}  // namespace
