#include "Make/folder_list_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "Make/create_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "shared/send_to/sendto_messages.h"
#include "tests/support/temp_tree.h"

namespace {

using folder_list_text::Entry;

// The refused path follows on its own line, so the cases add it straight after this prefix.
const std::string kReadOnlyHidden = std::string(sendto_message::kReadOnlyOrHidden) + "\r\n";

TEST(ReadFolderListText, Table) {
  TempTree tree;
  tree.MakeFolders({"a", "b", ".hidden", "locked"});
  tree.MakeFile("file.txt");
  ASSERT_EQ(::chmod((tree / "locked").c_str(), 0555), 0);
  const std::string a = Entry(tree / "a");
  const std::string b = Entry(tree / "b");
  const std::string file = Entry(tree / "file.txt");
  struct Case {
    const char* name;
    std::string text;
    bool result;
    std::vector<std::string> folders;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"empty", "", false, {}, {create_message::kNoFolderToCreate}},
      {"two entries", a + b, true, {tree / "a", tree / "b"}, {}},
      {"text without any /", "abc", false, {}, {create_message::kNoFolderToCreate}},
      {"a good entry, then a rest without /", a + "C:\\b", false, {tree / "a"}, {create_message::kNoFolderToCreate}},
      {"a path written unencoded", tree / "a", false, {}, {create_message::kPathFailed}},
      {"an entry without its /",
       a + Entry(tree / "b").substr(0, b.size() - 1),
       false,
       {tree / "a"},
       {create_message::kNoFolderToCreate}},
      {"a text that begins with /", "/" + a, false, {}, {create_message::kPathFailed}},
      {"two / in a row", a + "/", false, {tree / "a"}, {create_message::kPathFailed}},
      {"a missing folder", Entry(tree / "gone") + a, false, {}, {create_message::kPathFailed}},
      {"a file is passed over", file + a, true, {tree / "a"}, {}},
      {"only files", file + file, false, {}, {create_message::kNoFolderToCreate}},
      {"hidden and read-only refused with the path",
       Entry(tree / ".hidden") + a + Entry(tree / "locked"),
       true,
       {tree / "a"},
       {kReadOnlyHidden + tree / ".hidden", kReadOnlyHidden + tree / "locked"}},
      {"a NUL inside names no path",
       Entry(tree / "a").substr(0, a.size() - 1) + "%00x/",
       false,
       {},
       {create_message::kPathFailed}},
      {"binary garbage", std::string("\x01\xff\xfe/\x80", 5), false, {}, {create_message::kPathFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> folders;
    std::string text = c.text;
    platform::RecordingDialogs dialogs("Branchwick_Create");
    EXPECT_EQ(create::ReadFolderListText(folders, text, dialogs), c.result);
    if (c.result) {
      EXPECT_TRUE(text.empty());
    }
    EXPECT_EQ(folders, c.folders);
    EXPECT_EQ(dialogs.Messages(), c.messages);
  }
}

// The reader stops with this one message; `folders`, when given, were read before it.
void ExpectRefused(const std::string& text, const std::string& message,
                   const std::optional<std::vector<std::string>>& folders = std::nullopt) {
  std::vector<std::string> read;
  std::string rest = text;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  EXPECT_FALSE(create::ReadFolderListText(read, rest, dialogs));
  if (folders) {
    EXPECT_EQ(read, *folders);
  }
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{message});
}

// Relative entries are malformed even where they would name a folder.
TEST(ReadFolderListText, RelativeEntriesAreMalformed) {
  TempTree tree;
  tree.MakeFolders({"a/x", "b"});
  const std::string here = std::filesystem::current_path();
  // From here "a/" would name a real folder, so the refusal can only come from its form and not
  // from a missing folder. The working folder belongs to the whole process; it is set back at the
  // end, before the tree goes away.
  std::filesystem::current_path(tree.root());
  const std::string b = Entry(tree / "b");
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> folders;
  };
  const std::vector<Case> cases = {
      {"a name", "a/", {}},
      {"a relative path", "a\\x/", {}},
      {"a dot", "./", {}},
      {"after a good entry", b + "a/" + b, {tree / "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.text, create_message::kPathFailed, c.folders);
  }
  std::filesystem::current_path(here);
}

TEST(ReadFolderListText, HugeTextsEndWithAMessage) {
  TempTree tree;
  tree.MakeFolders({"a"});
  const std::string a = Entry(tree / "a");
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // 50 << 20 is 52,428,800 bytes. Without a "/" no entry ever ends, so there is no folder to
  // create; one "/" at the end turns the same bytes into an entry that names no usable path.
  const std::vector<Case> cases = {
      {"50 MB without a /", std::string(50 << 20, 'x'), create_message::kNoFolderToCreate},
      {"50 MB of one entry", std::string(50 << 20, 'x') + "/", create_message::kPathFailed},
      {"more entries than a text holds",
       [&] {
         std::string text;
         // The loop runs up to and including kMaxEntries, which makes one entry too many. They are
         // all the same existing folder, so the number of entries is the only thing to refuse.
         for (size_t i = 0; i <= folder_list_text::kMaxEntries; ++i) text += a;
         return text;
       }(),
       create_message::kPathFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.text, c.message);
  }
}

TEST(JoinFolderList, JoinsWithNothingBetween) {
  platform::RecordingDialogs dialogs("Branchwick_Create");
  std::string text = "old";
  EXPECT_TRUE(create::JoinFolderList({"\\a/", "\\b/"}, text, dialogs));
  EXPECT_EQ(text, "\\a/\\b/");
  const std::vector<std::string> over(folder_list_text::kMaxEntries + 1, "\\a/");
  EXPECT_FALSE(create::JoinFolderList(over, text, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{sendto_message::kNameFailed});
}

}  // namespace
