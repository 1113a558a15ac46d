#include "shared/names/folder_name.h"

#include <gtest/gtest.h>

#include "platform/recording/recording_dialogs.h"
#include "shared/shared_messages.h"

namespace {

const std::string kMessage = std::string(shared_message::kForbiddenCharacters) + "\r\n\\ / : . ; * ? \" < > |";

// One name with the answer expected under each rule; only "a\b" has two different answers.
struct NameCase {
  std::string name;
  bool acceptedStandard;
  bool acceptedWithoutBackslash;
};

// gtest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FolderNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(FolderNameTest, DecidesAndReportsOnce) {
  const NameCase& c = GetParam();
  for (const folder_name::NameRule rule : {folder_name::NameRule::Standard, folder_name::NameRule::WithoutBackslash}) {
    // A new recorder for each rule, so the event count below belongs to one call.
    platform::RecordingDialogs dialogs("Branchwick");
    const bool expected = rule == folder_name::NameRule::Standard ? c.acceptedStandard : c.acceptedWithoutBackslash;
    EXPECT_EQ(folder_name::ValidateFolderName(c.name, dialogs, rule), expected) << c.name;
    // The silent check decides alike.
    EXPECT_EQ(folder_name::IsAcceptedName(c.name, rule), expected) << c.name;
    if (expected) {
      EXPECT_TRUE(dialogs.events.empty());
    } else {
      // ASSERT rather than EXPECT: the next check indexes events[0], which must exist.
      ASSERT_EQ(dialogs.events.size(), 1u) << c.name;
      EXPECT_EQ(dialogs.events[0],
                (platform::RecordingDialogs::Event{platform::RecordingDialogs::Kind::Message, "Branchwick", kMessage}));
    }
  }
}

// A dot is refused only at the start: "a." and "a.b" pass, ".a" and "." do not. The empty name,
// full-width punctuation and bytes that are not UTF-8 pass too. The last name breaks the rule
// several times and still gives one message.
INSTANTIATE_TEST_SUITE_P(
    Names, FolderNameTest,
    testing::Values(NameCase{"a.b", true, true}, NameCase{"abc", true, true}, NameCase{"a.", true, true},
                    NameCase{"", true, true}, NameCase{"ａ；ｂ", true, true}, NameCase{"日本語 フォルダ", true, true},
                    NameCase{"\xff\xfe", true, true}, NameCase{".a", false, false}, NameCase{".", false, false},
                    NameCase{"a;b", false, false}, NameCase{"a/b", false, false}, NameCase{"a\\b", false, true},
                    NameCase{"a:b", false, false}, NameCase{"a*b", false, false}, NameCase{"a?b", false, false},
                    NameCase{"a<b", false, false}, NameCase{"a>b", false, false}, NameCase{"a|b", false, false},
                    NameCase{"a\"b", false, false}, NameCase{".a*b?<c>", false, false}));

TEST(FolderNameMessage, ListsTheCharactersSpacedOnTheSecondLine) {
  EXPECT_EQ(folder_name::FolderNameMessage(), kMessage);
}

}  // namespace
