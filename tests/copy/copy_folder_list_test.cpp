#include "Copy/copy_folder_list.h"

#include <gtest/gtest.h>

#include "Copy/copy_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "shared/send_to/sendto_messages.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/temp_tree.h"

namespace {

using platform::ClipboardStatus;

TEST(CopyFolderList, ClipboardOutcomes) {
  TempTree tree;
  tree.MakeFolders({"x/a", "x/b"});
  tree.MakeFile("x/f");
  const std::string a = tree / "x/a";
  const std::string b = tree / "x/b";
  struct Case {
    const char* name;
    std::vector<std::string> items;
    ClipboardStatus status;
    bool result;
    std::string held;  // what the clipboard holds afterwards
    std::vector<std::string> messages;
  };
  const std::string before = "before";
  const std::string written = folder_list_text::Entry(a) + folder_list_text::Entry(b);
  // The last two cases pass a good folder, so only the clipboard's status can make them fail.
  const std::vector<Case> cases = {
      {"two folders", {a, b}, ClipboardStatus::Ok, true, written, {}},
      {"one folder", {a}, ClipboardStatus::Ok, true, folder_list_text::Entry(a), {}},
      {"only a file", {tree / "x/f"}, ClipboardStatus::Ok, false, before, {sendto_message::kSelectFolders}},
      {"missing item", {tree / "x/gone"}, ClipboardStatus::Ok, false, before, {sendto_message::kNameFailed}},
      {"no display", {a}, ClipboardStatus::NoDisplay, false, before, {copy_message::kCopyFailed}},
      {"cannot open", {a}, ClipboardStatus::CannotOpen, false, before, {copy_message::kCopyFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClipboard clipboard;
    // Set afresh for each case, so text from an earlier copy cannot pass for an untouched
    // clipboard.
    clipboard.held = before;
    clipboard.status = c.status;
    platform::RecordingDialogs dialogs("Branchwick_Copy");
    EXPECT_EQ(copy::CopyFolderList(c.items, clipboard, dialogs), c.result);
    EXPECT_EQ(clipboard.held, c.held);
    EXPECT_EQ(dialogs.Messages(), c.messages);
  }
}

TEST(WriteFolderListText, RefusesMoreEntriesThanTheTextHoldsAndLeavesTheClipboard) {
  FakeClipboard clipboard;
  clipboard.held = "before";
  platform::RecordingDialogs dialogs("Branchwick_Copy");
  // Exactly the limit must still be accepted; the list below has one entry more.
  const std::vector<std::string> full(folder_list_text::kMaxEntries, "\\a/");
  EXPECT_TRUE(copy::WriteFolderListText(full, clipboard, dialogs));
  const std::vector<std::string> over(folder_list_text::kMaxEntries + 1, "\\a/");
  EXPECT_FALSE(copy::WriteFolderListText(over, clipboard, dialogs));
  // Still the size of the first write, three bytes an entry: the refused list replaced nothing.
  EXPECT_EQ(clipboard.held.size(), full.size() * 3);
  // Both calls share these dialogs, so a single message also shows that the full list raised none.
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{copy_message::kCopyFailed});
}

}  // namespace
