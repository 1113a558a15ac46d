#include "EXE/commands/plan_templates.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EXE/commands/plan_file_commands.h"
#include "EXE/plan/branchwick_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_file_dialogs.h"
#include "shared/names/folder_name.h"
#include "shared/templates/template_folders.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
using Kind = platform::RecordingFileDialogs::Kind;

// A data folder of the test's own as $XDG_DATA_HOME.
class PlanTemplatesTest : public testing::Test {
 protected:
  // Only names the data folder and does not make it, so each test decides what exists.
  PlanTemplatesTest() { ::setenv("XDG_DATA_HOME", (tree_ / "data").c_str(), 1); }
  ~PlanTemplatesTest() override { ::unsetenv("XDG_DATA_HOME"); }

  std::string Templates() const { return tree_ / "data/branchwick/templates"; }
  // Reads in binary mode so that line ends are compared exactly as written. A file that is not
  // there reads as an empty string, not as an error.
  std::string ContentOf(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  TempTree tree_;
  platform::RecordingDialogs dialogs_{"Branchwick"};
  platform::RecordingFileDialogs files_;
};

TEST_F(PlanTemplatesTest, TheFolderIsBelowTheUsersDataFolder) {
  EXPECT_EQ(commands::TemplateFolder(), Templates());
  // The folder does not exist yet; that counts as no templates.
  EXPECT_EQ(commands::TemplateNames(), Plan{});
}

// Sets up one entry of each sort that must be left out: a folder with the right suffix, another
// suffix, a hidden file, and a file that is nothing but the suffix.
TEST_F(PlanTemplatesTest, NamesArePlanFilesWithoutTheirSuffixInPlanOrder) {
  tree_.MakeFolders({"data/branchwick/templates/folder.bwplan"});
  tree_.MakeFile("data/branchwick/templates/b 案件.bwplan", "/b\n");
  tree_.MakeFile("data/branchwick/templates/A 年度.bwplan", "/a\n");
  tree_.MakeFile("data/branchwick/templates/a.bwplan", "/a\n");
  tree_.MakeFile("data/branchwick/templates/notes.txt", "x");
  tree_.MakeFile("data/branchwick/templates/.hidden.bwplan", "/h\n");
  tree_.MakeFile("data/branchwick/templates/.bwplan", "/h\n");
  // A link to a plan file counts as a template under the link's own name.
  tree_.MakeLink("data/branchwick/templates/linked.bwplan", tree_ / "data/branchwick/templates/a.bwplan");
  // Case is ignored in the order: by bytes "A 年度" would come before "a".
  EXPECT_EQ(commands::TemplateNames(), (Plan{"a", "A 年度", "b 案件", "linked"}));
}

TEST_F(PlanTemplatesTest, ChoosingOneOpensIt) {
  tree_.MakeFile("data/branchwick/templates/年度.bwplan", "/2026年度/01_見積\n");
  AppState state = StateWithPlan({"/old"}, 0);
  commands::OpenTemplate("年度", state, dialogs_);
  EXPECT_EQ(Entries(state), (Plan{"/2026年度", "/2026年度/01_見積"}));
  // Entry 0 was selected before; that index would mean nothing in the new plan, so it is cleared.
  EXPECT_EQ(state.selectedIndex, -1);
  EXPECT_EQ(state.form.txtPath[0], Templates() + "/年度.bwplan");
}

// The question names the template; いいえ brings the name dialog back with the
// name, until another name, はい or キャンセル.
TEST_F(PlanTemplatesTest, SaveAsTemplateMakesTheFolderAndAsksBeforeReplacing) {
  AppState state = StateWithPlan({"/a", "/a/b"});
  files_.typedNames = {"案件"};
  commands::RunSaveTemplateCommand(state, dialogs_, files_);
  EXPECT_EQ(ContentOf(Templates() + "/案件.bwplan"), "/a\n/a/b\n");
  AppState changed = StateWithPlan({"/z"});
  files_.typedNames = {"案件", std::nullopt};
  dialogs_.answers = {platform::Answer::No};
  commands::RunSaveTemplateCommand(changed, dialogs_, files_);
  EXPECT_EQ(ContentOf(Templates() + "/案件.bwplan"), "/a\n/a/b\n");
  files_.typedNames = {"案件"};
  dialogs_.answers = {platform::Answer::Yes};
  commands::RunSaveTemplateCommand(changed, dialogs_, files_);
  EXPECT_EQ(ContentOf(Templates() + "/案件.bwplan"), "/z\n");
  EXPECT_EQ(commands::TemplateNames(), Plan{"案件"});
  EXPECT_EQ(dialogs_.events,
            std::vector<platform::RecordingDialogs::Event>(2,
                                                           {platform::RecordingDialogs::Kind::Question, "Branchwick",
                                                            "テンプレート「案件」は既に存在します。置き換えますか？"}));
  ASSERT_EQ(files_.events.size(), 4u);
  EXPECT_EQ(files_.events[0].kind, Kind::Name);
  EXPECT_EQ(files_.events[0].title, branchwick_message::kSaveTemplateTitle);
}

// The initial texts the name dialog was opened with, in order.
std::vector<std::string> InitialTexts(const platform::RecordingFileDialogs& files) {
  std::vector<std::string> texts;
  for (const auto& event : files.events) {
    if (event.kind == Kind::Name) texts.push_back(event.initialText);
  }
  return texts;
}

// The name dialog proposes the name of the plan's file, else its source
// folder's; 上書き保存 then writes an opened template without a question.
TEST_F(PlanTemplatesTest, TheNameProposedIsThePlansAndSaveWritesTheTemplate) {
  tree_.MakeFile("data/branchwick/templates/年度.bwplan", "/a\n");
  AppState scanned = StateWithPlan({"/x"});
  scanned.sourcePath = tree_ / "src/2026年度/";
  files_.typedNames = {std::nullopt};
  commands::RunSaveTemplateCommand(scanned, dialogs_, files_);
  AppState state = StateWithPlan({});
  commands::OpenTemplate("年度", state, dialogs_);
  files_.typedNames = {std::nullopt};
  commands::RunSaveTemplateCommand(state, dialogs_, files_);
  EXPECT_EQ(InitialTexts(files_), (std::vector<std::string>{"2026年度", "年度"}));
  state.form.LstFolder.AddSorted("/b");
  EXPECT_TRUE(commands::RunSaveCommand(state, dialogs_, files_));
  EXPECT_EQ(ContentOf(Templates() + "/年度.bwplan"), "/a\n/b\n");
  EXPECT_TRUE(dialogs_.events.empty());
  EXPECT_EQ(files_.events.size(), 2u);
}

TEST_F(PlanTemplatesTest, ANameTheRuleRefusesOrABlankOneSavesNothing) {
  AppState state = StateWithPlan({"/a"});
  files_.typedNames = {"a/b", ".x", "  "};
  commands::RunSaveTemplateCommand(state, dialogs_, files_);
  files_.typedNames = {"x:y", std::nullopt};
  commands::RunSaveTemplateCommand(state, dialogs_, files_);
  EXPECT_EQ(dialogs_.Messages(), Plan(3, folder_name::FolderNameMessage()));
  EXPECT_EQ(commands::TemplateNames(), Plan{});
  EXPECT_TRUE(files_.typedNames.empty());
}

// After the name rule's message the dialog comes back with the text as typed,
// until a good name or キャンセル.
TEST_F(PlanTemplatesTest, ARefusedNameIsAskedAgainWithTheTypedText) {
  AppState state = StateWithPlan({"/a", "/a/b"});
  files_.typedNames = {"x:y", ".hid", "案件"};
  commands::RunSaveTemplateCommand(state, dialogs_, files_);
  EXPECT_EQ(dialogs_.Messages(), Plan(2, folder_name::FolderNameMessage()));
  EXPECT_EQ(InitialTexts(files_), (std::vector<std::string>{"", "x:y", ".hid"}));
  EXPECT_EQ(ContentOf(Templates() + "/案件.bwplan"), "/a\n/a/b\n");
  EXPECT_EQ(commands::TemplateNames(), Plan{"案件"});
}

TEST_F(PlanTemplatesTest, OpenTemplateFolderMakesItAndShowsIt) {
  commands::RunOpenTemplateFolderCommand(dialogs_, files_);
  EXPECT_TRUE(std::filesystem::is_directory(Templates()));
  EXPECT_EQ(files_.events,
            (std::vector<platform::RecordingFileDialogs::Event>{{Kind::ShowFolder, Templates(), "", {}}}));
  // The folder exists by now, so the only thing left to fail is the start of the file manager.
  files_.fileManagerStarts = false;
  commands::RunOpenTemplateFolderCommand(dialogs_, files_);
  EXPECT_EQ(dialogs_.Messages(), Plan{Templates() + "\r\n" + branchwick_message::kFileManagerFailed});
}

TEST_F(PlanTemplatesTest, AFolderThatCannotBeMadeIsReported) {
  tree_.MakeFile("data/branchwick", "a file where the folder goes");
  AppState state = StateWithPlan({"/a"});
  files_.typedNames = {"t"};
  commands::RunSaveTemplateCommand(state, dialogs_, files_);
  EXPECT_EQ(dialogs_.Messages(), Plan{Templates() + "\r\n" + branchwick_message::kTemplateFolderFailed});
}

TEST_F(PlanTemplatesTest, ATemplateOfAnyFolderOpensByItsPath) {
  tree_.MakeFile("team/共有/年度.bwplan", "/2026年度/01_見積\n");
  AppState state = StateWithPlan({"/old"}, 0);
  commands::OpenTemplateFile(tree_ / "team/共有/年度.bwplan", state, dialogs_);
  EXPECT_EQ(Entries(state), (Plan{"/2026年度", "/2026年度/01_見積"}));
  EXPECT_EQ(state.form.txtPath[0], tree_ / "team/共有/年度.bwplan");
  commands::OpenTemplateFile(tree_ / "team/gone.bwplan", state, dialogs_);
  EXPECT_EQ(dialogs_.Messages(), Plan{tree_ / "team/gone.bwplan" + "\r\n" + branchwick_message::kPlanFileMissing});
  EXPECT_EQ(Entries(state), (Plan{"/2026年度", "/2026年度/01_見積"}));
}

// The team folders' dialog: its own configuration folder, so what it saves is the test's.
class TeamFolderSessionTest : public PlanTemplatesTest {
 protected:
  TeamFolderSessionTest() { ::setenv("XDG_CONFIG_HOME", (tree_ / "config").c_str(), 1); }
  ~TeamFolderSessionTest() override { ::unsetenv("XDG_CONFIG_HOME"); }
};

TEST_F(TeamFolderSessionTest, OpensWithTheSavedFoldersTheFirstHighlighted) {
  EXPECT_EQ(commands::OpenTeamFolderSession().folders, Plan{});
  EXPECT_EQ(commands::OpenTeamFolderSession().selected, -1);
  ASSERT_TRUE(template_folders::SaveTeamFolders({"/srv/a", "/srv/b"}));
  const commands::TeamFolderSession session = commands::OpenTeamFolderSession();
  EXPECT_EQ(session.folders, (Plan{"/srv/a", "/srv/b"}));
  EXPECT_EQ(session.selected, 0);
}

// The picker opens at the home folder each time; a cancel adds nothing, a
// folder there already is highlighted with its message, trailing separators aside.
TEST_F(TeamFolderSessionTest, AddTakesThePickedFolderOnce) {
  commands::TeamFolderSession session{{"/srv/a"}, 0};
  dialogs_.pickedFolders = {"/srv/b/", std::nullopt, "/srv/a//", "/"};
  for (int i = 0; i < 4; ++i) commands::AddTeamFolder(session, dialogs_);
  EXPECT_EQ(session.folders, (Plan{"/srv/a", "/srv/b", "/"}));
  EXPECT_EQ(session.selected, 2);
  EXPECT_EQ(dialogs_.Messages(), Plan{"/srv/a\r\n" + std::string(branchwick_message::kTeamFolderAlreadyAdded)});
  EXPECT_EQ(dialogs_.pickerStarts, Plan(4, ""));
  ASSERT_FALSE(dialogs_.events.empty());
  EXPECT_EQ(dialogs_.events[0].text, branchwick_message::kPickTeamFolderTitle);
}

TEST_F(TeamFolderSessionTest, RemoveHighlightsTheNextElseThePrevious) {
  struct Case {
    commands::TeamFolderSession before;
    Plan folders;
    int selected;
  };
  const Case cases[] = {
      {{{"/a", "/b", "/c"}, 1}, {"/a", "/c"}, 1},
      {{{"/a", "/b", "/c"}, 2}, {"/a", "/b"}, 1},
      {{{"/a"}, 0}, {}, -1},
      {{{"/a", "/b"}, -1}, {"/a", "/b"}, -1},
      {{{}, -1}, {}, -1},
  };
  for (const Case& c : cases) {
    commands::TeamFolderSession session = c.before;
    commands::RemoveTeamFolder(session);
    EXPECT_EQ(session.folders, c.folders);
    EXPECT_EQ(session.selected, c.selected);
  }
}

TEST_F(TeamFolderSessionTest, OkSavesAndAFailedSaveIsReported) {
  EXPECT_TRUE(commands::SaveTeamFolderSession({{"/srv/a", "/srv/b"}, 1}, dialogs_));
  EXPECT_EQ(template_folders::TeamFolders(), (Plan{"/srv/a", "/srv/b"}));
  EXPECT_TRUE(dialogs_.events.empty());
  tree_.MakeFile("config-file", "");
  ::setenv("XDG_CONFIG_HOME", (tree_ / "config-file").c_str(), 1);
  EXPECT_FALSE(commands::SaveTeamFolderSession({{"/srv/c"}, 0}, dialogs_));
  EXPECT_EQ(dialogs_.Messages(), Plan{branchwick_message::kTeamFoldersNotSaved});
}

}  // namespace
