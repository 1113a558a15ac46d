#include "shared/names/remembered_answers.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "platform/state_file.h"
#include "shared/names/filled_names.h"
#include "tests/support/temp_tree.h"

namespace {

using Offer = platform::WordPrompt::Offer;
using Question = name_fields::AskedWords::Question;
using Texts = std::vector<std::string>;

const name_fields::Date kDay = std::chrono::year{2026} / std::chrono::month{4} / std::chrono::day{1};

const Question kName{"案件名", "新規案件", {}, true};
const Question kDepartment{"部署", "総務", {"総務", "経理", "営業"}, false};
const Question kOpenDepartment{"部署", "総務", {"総務", "経理"}, true};

TEST(RememberedAnswers, ComeBackForTheirTemplateOnly) {
  remembered_answers::Store store;
  remembered_answers::Remember(store, "/plans/工事.bwplan", {"案件名", "部署"}, {"青葉ビル", "経理"});
  remembered_answers::Remember(store, "/plans/営業.bwplan", {"案件名"}, {"春の展示会"});
  // Two templates asking the same word each keep their own answer.
  EXPECT_EQ(remembered_answers::Offers({kName, kDepartment}, store, "/plans/工事.bwplan"),
            (std::vector<Offer>{{"青葉ビル", {}, true}, {"経理", kDepartment.choices, false}}));
  EXPECT_EQ(remembered_answers::Offers({kName}, store, "/plans/営業.bwplan"),
            (std::vector<Offer>{{"春の展示会", {}, true}}));
  // A template never answered, and a plan without a file, start from the template's defaults.
  EXPECT_EQ(remembered_answers::Offers({kName}, store, "/plans/新しい.bwplan"),
            (std::vector<Offer>{{"新規案件", {}, true}}));
  EXPECT_EQ(remembered_answers::Offers({kName}, store, ""), (std::vector<Offer>{{"新規案件", {}, true}}));
}

TEST(RememberedAnswers, APlanWithoutAFileRemembersEachWordOnItsOwn) {
  remembered_answers::Store store;
  remembered_answers::Remember(store, "", {"案件名", "部署"}, {"青葉ビル", "営業"});
  remembered_answers::Remember(store, "", {"部署"}, {"経理"});
  EXPECT_EQ(remembered_answers::Offers({kDepartment, kName}, store, ""),
            (std::vector<Offer>{{"経理", kDepartment.choices, false}, {"青葉ビル", {}, true}}));
  // A template with a file keeps apart from them.
  EXPECT_EQ(remembered_answers::Offers({kName}, store, "/plans/工事.bwplan"),
            (std::vector<Offer>{{"新規案件", {}, true}}));
}

TEST(RememberedAnswers, AChoiceGoneFromTheTemplateIsNotOffered) {
  remembered_answers::Store store;
  remembered_answers::Remember(store, "/p.bwplan", {"部署"}, {"営業"});
  const Question narrowed{"部署", "総務", {"総務", "経理"}, false};
  EXPECT_EQ(remembered_answers::Offers({narrowed}, store, "/p.bwplan"),
            (std::vector<Offer>{{"総務", narrowed.choices, false}}));
  // A list that takes a typed answer takes it back as typed.
  EXPECT_EQ(remembered_answers::Offers({kOpenDepartment}, store, "/p.bwplan"),
            (std::vector<Offer>{{"営業", kOpenDepartment.choices, true}}));
}

TEST(RememberedAnswers, WrittenAndReadBackByteForByte) {
  remembered_answers::Store store;
  remembered_answers::Remember(store, "", {"案件名"}, {"a\tb%c"});
  remembered_answers::Remember(store, "/plans/100%\n.bwplan", {"部署", "空"}, {"経理", ""});
  remembered_answers::Remember(store, "/plans/b.bwplan", {"x"}, {"y"});
  const std::string text = remembered_answers::Written(store);
  const remembered_answers::Store back = remembered_answers::Read(text);
  EXPECT_EQ(back.words, store.words);
  EXPECT_EQ(back.templates, store.templates);
  // The most recently answered first.
  ASSERT_EQ(back.templates.size(), 2u);
  EXPECT_EQ(back.templates.front().first, "/plans/b.bwplan");
}

TEST(RememberedAnswers, OnlyTheTemplatesAnsweredLastAreKept) {
  remembered_answers::Store store;
  for (std::size_t i = 0; i <= remembered_answers::kKeptTemplates; ++i)
    remembered_answers::Remember(store, "/p" + std::to_string(i), {"w"}, {"a"});
  EXPECT_EQ(store.templates.size(), remembered_answers::kKeptTemplates);
  EXPECT_EQ(store.templates.front().first, "/p" + std::to_string(remembered_answers::kKeptTemplates));
  EXPECT_EQ(remembered_answers::Offers({{"w", "", {}, true}}, store, "/p0").front().initial, "");
}

TEST(RememberedAnswers, ADamagedTextIsAnEmptyStore) {
  for (const std::string& text :
       {std::string(""), std::string("garbage\n"), std::string("branchwick answers 1\nW\tx"),
        std::string("branchwick answers 1\nW\tx\n"), std::string("branchwick answers 1\nQ\tx\n"),
        std::string("branchwick answers 1\nT\t\n"), std::string("branchwick answers 1\nW\t%G0\ty\n"),
        std::string("branchwick answers 2\nW\tx\ty\n")}) {
    const remembered_answers::Store store = remembered_answers::Read(text);
    EXPECT_TRUE(store.words.empty() && store.templates.empty()) << text;
  }
}

// A state folder of the test's own as $XDG_STATE_HOME.
class AnswersFileTest : public testing::Test {
 protected:
  AnswersFileTest() { ::setenv("XDG_STATE_HOME", (tree_ / "state").c_str(), 1); }
  ~AnswersFileTest() override { ::unsetenv("XDG_STATE_HOME"); }

  std::string File() const { return tree_ / "state/branchwick/answers"; }

  TempTree tree_;
};

TEST_F(AnswersFileTest, AreKeptInTheStateFolderAndReplacedWhole) {
  EXPECT_EQ(platform::StateFilePath("answers"), File());
  remembered_answers::StateFileMemory memory;
  EXPECT_TRUE(memory.Recall().words.empty());
  remembered_answers::Store store;
  remembered_answers::Remember(store, "/p.bwplan", {"案件名"}, {"青葉ビル"});
  memory.Keep(store);
  EXPECT_EQ(remembered_answers::StateFileMemory().Recall().templates, store.templates);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tree_ / "state/branchwick"))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, Texts{"answers"});
}

// Without $XDG_STATE_HOME, or with a relative one, the state folder is under the home folder.
TEST_F(AnswersFileTest, TheStateFolderIsUnderTheHomeWhenNoneIsGiven) {
  const char* home = std::getenv("HOME");
  const std::string saved = home != nullptr ? home : "";
  ::setenv("HOME", (tree_ / "home").c_str(), 1);
  for (const char* state : {static_cast<const char*>(nullptr), "relative/state"}) {
    if (state == nullptr) {
      ::unsetenv("XDG_STATE_HOME");
    } else {
      ::setenv("XDG_STATE_HOME", state, 1);
    }
    EXPECT_EQ(platform::StateFilePath("answers"), tree_ / "home/.local/state/branchwick/answers");
  }
  remembered_answers::Store store;
  remembered_answers::Remember(store, "", {"w"}, {"a"});
  remembered_answers::StateFileMemory().Keep(store);
  EXPECT_TRUE(std::filesystem::exists(tree_ / "home/.local/state/branchwick/answers"));
  if (home != nullptr) {
    ::setenv("HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

TEST_F(AnswersFileTest, ADamagedFileIsIgnoredAndReplaced) {
  std::filesystem::create_directories(tree_ / "state/branchwick");
  std::ofstream(File(), std::ios::binary) << "branchwick answers 1\nW\t案件名\t青葉";
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  prompt.presses = {Texts{"北棟"}};
  remembered_answers::StateFileMemory memory;
  const Texts entries = {"/{=案件名=新規案件}"};
  filled_names::FieldInputs inputs{kDay, prompt};
  inputs.memory = &memory;
  ASSERT_TRUE(filled_names::FillEntries(
      entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, inputs, "dup"));
  EXPECT_EQ(prompt.openings.at(0).offers, (std::vector<Offer>{{"新規案件", {}, true}}));
  EXPECT_EQ(dialogs.Messages(), Texts{});
  EXPECT_EQ(remembered_answers::StateFileMemory().Recall().words, (remembered_answers::Answers{{"案件名", "北棟"}}));
}

TEST_F(AnswersFileTest, AStateFolderThatCannotBeMadeIsNoError) {
  std::ofstream(tree_ / "state") << "a file where the folder would be";
  remembered_answers::StateFileMemory memory;
  remembered_answers::Store store;
  remembered_answers::Remember(store, "", {"w"}, {"a"});
  memory.Keep(store);
  EXPECT_TRUE(memory.Recall().words.empty());
}

// The answers of one OK start the boxes of the next, the template's own file as the key.
TEST(RememberedAnswersFill, TheNextOpeningStartsWithTheAnswersGivenLast) {
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  remembered_answers::RunMemory memory;
  const Texts entries = {"/{=案件名=新規案件}", "/{=案件名=新規案件}/{=部署:総務|経理|営業}"};
  auto fill = [&](const std::string& key) {
    filled_names::FieldInputs inputs{kDay, prompt};
    inputs.memory = &memory;
    inputs.templateKey = key;
    return filled_names::FillEntries(
        entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, inputs, "dup");
  };
  prompt.presses = {Texts{"青葉ビル\r\n", "営業"}, Texts{"x", "総務"}, std::nullopt};
  ASSERT_TRUE(fill("/plans/a.bwplan"));
  ASSERT_TRUE(fill("/plans/a.bwplan"));
  EXPECT_FALSE(fill("/plans/a.bwplan"));
  const Texts choices = {"総務", "経理", "営業"};
  ASSERT_EQ(prompt.openings.size(), 3u);
  EXPECT_EQ(prompt.openings[0].offers, (std::vector<Offer>{{"新規案件", {}, true}, {"総務", choices, false}}));
  // The line end pasted with an answer is no part of it.
  EXPECT_EQ(prompt.openings[1].offers, (std::vector<Offer>{{"青葉ビル", {}, true}, {"営業", choices, false}}));
  // キャンセル keeps the answers given before.
  EXPECT_EQ(prompt.openings[2].offers, (std::vector<Offer>{{"x", {}, true}, {"総務", choices, false}}));
  prompt.presses = {std::nullopt};
  EXPECT_FALSE(fill("/plans/a.bwplan"));
  EXPECT_EQ(prompt.openings[3].offers, prompt.openings[2].offers);
}

}  // namespace
