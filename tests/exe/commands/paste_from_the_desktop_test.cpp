// Branchwick's 貼り付け from the real X clipboard through the clipboard its
// window uses: a plan another program offers is read within the bound of a
// plan file, refused before it is held whole.
#include <gtest/gtest.h>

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

}  // namespace
