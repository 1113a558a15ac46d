// Branchwick's 貼り付け from the real X clipboard through the clipboard its
// window uses: a plan another program offers is read within the bound of a
// plan file, refused before it is held whole.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "EXE/commands/plan_clipboard_commands.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/clipboard/holding_clipboard.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/make/selection_owner.h"
#include "tests/support/peak_memory.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/scripted_progress.h"

namespace {

using Plan = std::vector<std::string>;

TEST(PasteFromTheDesktop, APlanLargerThanAPlanFileIsRefusedAndThePlanStays) {
  for (const SelectionOwner::Answer answer : {SelectionOwner::Answer::Give, SelectionOwner::Answer::GiveWithoutSize}) {
    SCOPED_TRACE(answer == SelectionOwner::Answer::Give ? "announced" : "unannounced");
    const std::size_t size = std::size_t{300} << 20;
    const SelectionOwner owner("text\n", std::string(platform::kPlanMimeType), answer, size,
                               [](std::size_t, std::size_t length) { return std::string(length, '#'); });
    ASSERT_TRUE(owner.Owns());
    AppState state;
    FillPlan(state, {"/a"});
    platform::HoldingClipboard clipboard;
    platform::RecordingDialogs dialogs("Branchwick");
    const long before = PeakMemoryKiB();
    commands::RunPasteCommand(state, clipboard, dialogs, nullptr);
    EXPECT_EQ(dialogs.Messages(), Plan{branchwick_message::kClipboardPlanTooLarge});
    EXPECT_EQ(Entries(state.form.LstFolder), Plan{"/a"});
    // Never the whole of it at once.
    EXPECT_LT(PeakMemoryKiB() - before, 300 * 1024) << PeakMemoryKiB() - before;
  }
}

// A text comes the same way, in pieces as a spreadsheet or an editor sends a
// long one: read within the same bound, the work window told meanwhile, and
// 中止 there ends the read at once with the plan as it was.
TEST(PasteFromTheDesktop, ATextIsReadWithinTheBoundAndStops) {
  const auto lines = [](std::size_t offset, std::size_t length) {
    std::string piece(length, 'x');
    for (std::size_t i = 0; i < length; ++i) {
      if ((offset + i) % 8 == 7) piece[i] = '\n';
    }
    return piece;
  };
  struct Case {
    const char* name;
    std::size_t size;
    std::size_t stopAfter;
    Plan messages;
    Plan plan;
  };
  constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
  const std::vector<Case> cases = {
      {"in pieces", std::size_t{1} << 20, kNever, {}, {"/a", "/xxxxxxx"}},
      {"past the bound", std::size_t{300} << 20, kNever, {branchwick_message::kClipboardPlanTooLarge}, {"/a"}},
      {"stopped while it comes", std::size_t{200} << 20, 2, {}, {"/a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SelectionOwner owner("", "UTF8_STRING", SelectionOwner::Answer::GiveWithoutSize, c.size, lines);
    ASSERT_TRUE(owner.Owns());
    AppState state;
    FillPlan(state, {"/a"});
    platform::HoldingClipboard clipboard;
    platform::RecordingDialogs dialogs("Branchwick");
    ScriptedProgress progress;
    progress.stopAfter = c.stopAfter;
    commands::RunPasteCommand(state, clipboard, dialogs, &progress);
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_EQ(Entries(state.form.LstFolder), c.plan);
    if (c.stopAfter != kNever) EXPECT_LT(progress.stopQuestions, 100u);
  }
}

}  // namespace
