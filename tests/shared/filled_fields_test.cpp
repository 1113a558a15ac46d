// Filling the fields beside the dates: the target's name per folder, the
// login name, choices and 連番, as 「名前の入力」 checks them.
#include <gtest/gtest.h>

#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "shared/names/filled_names.h"
#include "shared/names/folder_name.h"
#include "shared/shared_messages.h"

namespace {

using Texts = std::vector<std::string>;
using Press = std::optional<Texts>;

const std::string kDuplicate = "すでにリストに存在しています。";
const std::string kCrLf = "\r\n";
const name_fields::Date kDay = std::chrono::year{2026} / std::chrono::month{4} / std::chrono::day{1};

struct Filled {
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
  platform::RecordingWordPrompt prompt{dialogs};
  std::optional<std::vector<std::vector<filled_names::FilledEntry>>> result;

  // Each folder's whole list as it is made, the filled entries in place.
  std::vector<Texts> MadeLists(const Texts& entries) const {
    std::vector<Texts> lists;
    for (const auto& folder : *result) {
      Texts list = entries;
      for (const auto& entry : folder) list[entry.index] = name_fields::AsMadeButSerials(entry.text);
      lists.push_back(list);
    }
    return lists;
  }
};

void Fill(Filled& filled, const Texts& entries, std::vector<Press> presses, const Texts& folders,
          const std::string& user = "hanako") {
  filled.prompt.presses.assign(presses.begin(), presses.end());
  filled_names::FieldInputs inputs{kDay, filled.prompt, user};
  filled.result = filled_names::FillEntriesPerFolder(
      entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, inputs, kDuplicate, folders,
      filled_names::TakenName::Stops);
}

// Each target fills {対象フォルダ名} with its own last name, the marks of a
// plan file's escapes included: it is made as the target is named.
TEST(FilledFields, EachTargetFillsItsOwnName) {
  const Texts entries = {"/{対象フォルダ名}_{=案件名}", "/{対象フォルダ名}_{=案件名}/控え", "/共通"};
  const Texts targets = {"/srv/東京", "/srv/a{b}\\c", "/srv/x\\{連番}/"};
  Filled filled;
  Fill(filled, entries, {Texts{"青葉"}}, targets);
  ASSERT_TRUE(filled.result);
  ASSERT_EQ(filled.prompt.openings.size(), 1u);
  EXPECT_EQ(filled.prompt.openings[0].words, Texts{"案件名"});
  EXPECT_EQ(filled.prompt.openings[0].folders, targets);
  // The preview shows the first target's names.
  EXPECT_EQ(filled.prompt.openings[0].previews.back(), (Texts{"/東京_青葉", "/東京_青葉/控え"}));
  EXPECT_EQ(filled.MadeLists(entries), (std::vector<Texts>{{"/東京_青葉", "/東京_青葉/控え", "/共通"},
                                                           {"/a{b}\\c_青葉", "/a{b}\\c_青葉/控え", "/共通"},
                                                           {"/x\\{連番}_青葉", "/x\\{連番}_青葉/控え", "/共通"}}));
  EXPECT_EQ(filled.dialogs.Messages(), Texts{});
}

// Without the target's name, one fill serves every target, as before.
TEST(FilledFields, OneFillServesEveryTargetWithoutTheTargetsName) {
  const Texts entries = {"/{=案件名}"};
  Filled filled;
  Fill(filled, entries, {Texts{"青葉"}}, {"/t1", "/t2"});
  ASSERT_TRUE(filled.result);
  EXPECT_EQ(filled.MadeLists(entries), (std::vector<Texts>{{"/青葉"}, {"/青葉"}}));
}

// The clash check runs for each target apart; one clash refuses OK, naming
// that target, before anything is made under any of them.
TEST(FilledFields, AClashUnderOneTargetRefusesNamingIt) {
  const Texts entries = {"/{対象フォルダ名}", "/本社"};
  Filled filled;
  Fill(filled, entries, {Texts{}, std::nullopt}, {"/srv/支社", "/srv/本社"});
  // No word is asked, but the check refuses the only OK: the user can only cancel.
  EXPECT_FALSE(filled.result);
  EXPECT_EQ(filled.dialogs.Messages(), (Texts{"/本社" + kCrLf + kDuplicate + kCrLf + "/srv/本社"}));
}

TEST(FilledFields, AClashFoundAfterTheFirstTargetIsTheOneNamed) {
  const Texts entries = {"/{対象フォルダ名}_{=版}", "/B_1"};
  Filled filled;
  Fill(filled, entries, {Texts{"1"}, Texts{"2"}}, {"/t/A", "/t/b"});
  ASSERT_TRUE(filled.result);
  EXPECT_EQ(filled.dialogs.Messages(), (Texts{"/b_1" + kCrLf + kDuplicate + kCrLf + "/t/b"}));
  EXPECT_EQ(filled.prompt.openings[0].refusedAt, (std::vector<std::optional<std::size_t>>{0}));
  EXPECT_EQ(filled.MadeLists(entries), (std::vector<Texts>{{"/A_2", "/B_1"}, {"/b_2", "/B_1"}}));
}

// A target's name holds what the system made already; a name around it still meets the rule.
TEST(FilledFields, TheTargetsOwnCharactersAreNotRefusedButTheRestIs) {
  {
    Filled filled;
    Fill(filled, {"/{対象フォルダ名}"}, {Texts{}}, {"/srv/a:b|c"});
    ASSERT_TRUE(filled.result);
    EXPECT_EQ(filled.MadeLists({"/{対象フォルダ名}"}), (std::vector<Texts>{{"/a:b|c"}}));
  }
  {
    Filled filled;
    Fill(filled, {"/{対象フォルダ名}{=x}"}, {Texts{"?"}, std::nullopt}, {"/srv/a"});
    EXPECT_FALSE(filled.result);
    EXPECT_EQ(filled.dialogs.Messages(), Texts{folder_name::FolderNameMessage()});
  }
}

TEST(FilledFields, TheRootGivesNoNameToFill) {
  Filled filled;
  Fill(filled, {"/a", "/a/{対象フォルダ名}"}, {Texts{}, std::nullopt}, {"/"});
  EXPECT_FALSE(filled.result);
  EXPECT_EQ(filled.dialogs.Messages(),
            (Texts{"/a/{対象フォルダ名}" + kCrLf + shared_message::kEmptyName + kCrLf + "/"}));
}

TEST(FilledFields, TheLoginNameFillsItsField) {
  const Texts entries = {"/{ユーザー名}_{和暦年度}年度"};
  Filled filled;
  Fill(filled, entries, {Texts{}}, {"/t"}, "tanaka");
  ASSERT_TRUE(filled.result);
  EXPECT_EQ(filled.MadeLists(entries), (std::vector<Texts>{{"/tanaka_令和8年度"}}));
}

// A word with choices only takes one of them; |* takes a typed answer too.
TEST(FilledFields, AChoiceIsKeptToItsList) {
  const Texts entries = {"/{=部署:総務|経理}", "/{=担当:佐藤|*}"};
  Filled filled;
  Fill(filled, entries, {Texts{"営業", "田中"}, Texts{"経理", "田中"}}, {"/t"});
  ASSERT_TRUE(filled.result);
  EXPECT_EQ(filled.dialogs.Messages(), (Texts{"「部署」は一覧から選んで下さい。"}));
  EXPECT_EQ(filled.prompt.openings[0].refusedAt, (std::vector<std::optional<std::size_t>>{0}));
  EXPECT_EQ(filled.MadeLists(entries), (std::vector<Texts>{{"/経理", "/田中"}}));
}

// 連番 stays for the creation; the rule and the length see its first number.
TEST(FilledFields, ASerialStaysAndIsCheckedWithItsFirstNumber) {
  const Texts entries = {"/{=案件}_{連番:3}", "/{=案件}_{連番:3}/下"};
  Filled filled;
  Fill(filled, entries, {Texts{"a{b"}}, {"/t"});
  ASSERT_TRUE(filled.result);
  EXPECT_EQ(filled.prompt.openings[0].previews.back(), (Texts{"/a{b_{連番:3}", "/a{b_{連番:3}/下"}));
  const auto& made = filled.result->front();
  ASSERT_EQ(made.size(), 2u);
  const auto serial = name_fields::FindSerial(name_fields::AsMadeButSerials(made[0].text).substr(1));
  ASSERT_TRUE(serial);
  EXPECT_EQ(name_fields::SerialName(*serial, 1), "a{b_001");
  // A name of 255 bytes with its first number is refused.
  Filled tooLong;
  Fill(tooLong, {"/{=案件}{連番:9}"}, {Texts{std::string(247, 'a')}, std::nullopt}, {"/t"});
  EXPECT_FALSE(tooLong.result);
  EXPECT_EQ(tooLong.dialogs.Messages(), (Texts{"/{=案件}{連番:9}" + kCrLf + shared_message::kFilledNameTooLong}));
  Filled fits;
  Fill(fits, {"/{=案件}{連番:9}"}, {Texts{std::string(246, 'a')}}, {"/t"});
  EXPECT_TRUE(fits.result);
}

}  // namespace
