// The logic of 「テンプレートから作成」 on real folders: the tree of the listed
// template folders, the read of a template with its refusals, OK, and the
// template made under the selected folders as a copied plan is made.
#include "Make/template_window_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>

#include "Make/create_messages.h"
#include "Make/stop_report.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "shared/send_to/sendto_messages.h"
#include "tests/support/message_case.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

using namespace std::chrono_literals;
using namespace template_window;
using template_folders::FolderKind;
using template_folders::FolderState;
using template_folders::ListedFolder;
using template_folders::TemplateNode;
using Texts = std::vector<std::string>;

const std::string kLineBreak = "\r\n";

class TemplateMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(TemplateMessage, HasItsExactText) { EXPECT_EQ(GetParam().constant, GetParam().text); }

namespace message = create_message;

INSTANTIATE_TEST_SUITE_P(
    Table, TemplateMessage,
    testing::Values(
        MessageCase{"Caption", message::kTemplateWindowCaption, "テンプレートから作成"},
        MessageCase{"Templates", message::kTemplatesCaption, "テンプレート"},
        MessageCase{"Personal", message::kPersonalTemplates, "個人用"},
        MessageCase{"System", message::kSystemTemplates, "システム"},
        MessageCase{"Team", message::kTeamTemplates, "チーム"},
        MessageCase{"NotConnected", message::kNotConnected, "(接続できません)"},
        MessageCase{"Listing", message::kListingTemplates, "(テンプレートを探しています…)"},
        MessageCase{"NoTemplates", message::kNoTemplatesAnywhere,
                    "テンプレートがありません。次のフォルダにプランのファイル (.bwplan) を置いて下さい:"},
        MessageCase{"Targets", message::kTargetsCaption, "作成先"},
        MessageCase{"Preview", message::kPreviewCaption, "作成されるフォルダ"},
        MessageCase{"FillIn", message::kFillInExisting, "既存のフォルダには不足分だけ作成する"},
        MessageCase{"OpenFolder", message::kOpenTemplateFolder, "テンプレートフォルダを開く"},
        MessageCase{"ChooseTemplate", message::kChooseTemplate, "テンプレートを選択して下さい。"},
        MessageCase{"Reading", message::kReadingTemplate, "(読み込み中…)"},
        MessageCase{"FolderFailed", message::kTemplateFolderFailed, "テンプレートフォルダを作成できませんでした。"},
        MessageCase{"FileManagerFailed", message::kFileManagerFailed, "ファイルマネージャーを起動できませんでした。"},
        MessageCase{"Missing", message::kTemplateMissing, "ファイルが見つかりません。"},
        MessageCase{"IsFolder", message::kTemplateIsFolder, "フォルダです。プランのファイルを指定して下さい。"},
        MessageCase{"Special", message::kTemplateSpecial, "通常のファイルではないため開けません。"},
        MessageCase{"Unreadable", message::kTemplateUnreadable, "ファイルを読み込めませんでした。"},
        MessageCase{"TooLarge", message::kTemplateTooLarge, "ファイルが大きすぎます（256 MiB まで）。"},
        MessageCase{"NotText", message::kTemplateNotText, "プランのテキストファイルではありません。"},
        MessageCase{"LineNumber", message::kLineNumber, " 行目"},
        MessageCase{"NoDisplay", message::kNoDisplayForWindow, "テンプレートから作成するには画面が必要です。"}),
    MessageCaseName);

TemplateNode Leaf(const std::string& name, const std::string& path) { return {name, path, true, {}}; }
TemplateNode Category(const std::string& name, std::vector<TemplateNode> children) {
  return {name, "/c/" + name, false, std::move(children)};
}

// The rows as "text" with their children in brackets.
std::string Outline(const std::vector<TreeRow>& rows) {
  std::string text;
  for (const TreeRow& row : rows) {
    if (!text.empty()) text += " | ";
    text += row.text;
    if (!row.children.empty()) text += " [" + Outline(row.children) + "]";
  }
  return text;
}

TEST(TemplateTree, EachFolderATopRowItsCategoriesAndTemplatesBelow) {
  struct Case {
    const char* name;
    std::vector<ListedFolder> folders;
    std::string outline;
    bool anyTemplate;
  };
  const std::vector<Case> cases = {
      {"two folders with a same-named template, categories",
       {{{"/p", FolderKind::Personal},
         FolderState::Listed,
         {Category("案件", {Leaf("見積", "/p/案件/見積.bwplan")}), Leaf("月次", "/p/月次.bwplan")}},
        {{"/s", FolderKind::System}, FolderState::Listed, {Leaf("月次", "/s/月次.bwplan")}}},
       "個人用: /p [案件 [見積] | 月次] | システム: /s [月次]",
       true},
      {"a team folder that did not answer stays, marked",
       {{{"/p", FolderKind::Personal}, FolderState::Listed, {Leaf("a", "/p/a.bwplan")}},
        {{"/mnt/team", FolderKind::Team}, FolderState::NotConnected, {}}},
       "個人用: /p [a] | チーム: /mnt/team (接続できません)",
       true},
      {"missing and empty folders are left out",
       {{{"/p", FolderKind::Personal}, FolderState::Missing, {}},
        {{"/s", FolderKind::System}, FolderState::Listed, {Category("empty", {})}},
        {{"/t", FolderKind::Team}, FolderState::Listed, {Leaf("t", "/t/t.bwplan")}}},
       "チーム: /t [t]",
       true},
      {"nothing anywhere names the personal folder",
       {{{"/home/u/.local/share/branchwick/templates", FolderKind::Personal}, FolderState::Missing, {}},
        {{"/mnt/team", FolderKind::Team}, FolderState::NotConnected, {}}},
       "テンプレートがありません。次のフォルダにプランのファイル (.bwplan) を置いて下さい: "
       "/home/u/.local/share/branchwick/templates | チーム: /mnt/team (接続できません)",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowState state;
    TakeListing(state, c.folders);
    EXPECT_TRUE(state.listed);
    EXPECT_EQ(Outline(state.rows), c.outline);
    EXPECT_EQ(state.anyTemplate, c.anyTemplate);
  }
}

TEST(TemplateTree, OnlyATemplateIsChosenAndItsReadIsItsOwn) {
  WindowState state;
  TakeListing(state, {{{"/p", FolderKind::Personal},
                       FolderState::Listed,
                       {Category("c", {Leaf("a", "/p/c/a.bwplan")}), Leaf("b", "/p/b.bwplan")}}});
  const TreeRow& folder = state.rows[0];
  const TreeRow& category = folder.children[0];
  const TreeRow& a = category.children[0];
  const TreeRow& b = folder.children[1];
  EXPECT_FALSE(Choose(state, &folder));
  EXPECT_FALSE(Choose(state, &category));
  EXPECT_FALSE(state.chosen);
  EXPECT_TRUE(Choose(state, &a));
  EXPECT_FALSE(Choose(state, &a)) << "the same template is not read again";
  EXPECT_TRUE(Choose(state, &b));
  // A's read comes in after B was chosen: it is dropped.
  EXPECT_FALSE(TakeRead(state, {"/p/c/a.bwplan", {"/a"}, {}}));
  EXPECT_EQ(state.stage, ReadStage::Reading);
  EXPECT_TRUE(TakeRead(state, {"/p/b.bwplan", {"/b"}, {}}));
  EXPECT_EQ(state.stage, ReadStage::Read);
  EXPECT_FALSE(Choose(state, nullptr));
  EXPECT_FALSE(state.chosen);
}

TEST(TemplateRead, ReadsThePlanFileOrSaysWhyNot) {
  TempTree tree;
  tree.MakeFile("plain.bwplan", "/案件\n/案件/{=顧客}\n");
  tree.MakeFile("empty.bwplan", "# nothing\n");
  tree.MakeFile("parts.bwplan", "/a\n/a/b?\n");
  tree.MakeFile("literal.bwplan", "/a\n/a/%7Bx}\n");
  tree.MakeFile("binary.bwplan", std::string("/a\n\0\xff", 5));
  tree.MakeFile("refused.bwplan", "/a\n/b:c\n/d/e\n");
  tree.MakeFolders({"folder.bwplan"});
  struct Case {
    const char* name;
    std::string file;
    Texts entries;
    std::string refusal;  // after the path and a line break
    bool holdsFields;
  };
  const std::vector<Case> cases = {
      {"a plan file", "plain.bwplan", {"/案件", "/案件/{=顧客}"}, "", true},
      {"an optional part asks too", "parts.bwplan", {"/a", "/a/b?"}, "", true},
      {"a literal brace asks nothing", "literal.bwplan", {"/a", "/a/\\{x}"}, "", false},
      {"no entry", "empty.bwplan", {}, message::kNoFolderToCreate, false},
      {"no text", "binary.bwplan", {}, message::kTemplateNotText, false},
      {"missing", "gone.bwplan", {}, message::kTemplateMissing, false},
      {"a folder", "folder.bwplan", {}, message::kTemplateIsFolder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TemplateRead read = ReadTemplate(tree / c.file);
    EXPECT_EQ(read.path, tree / c.file);
    EXPECT_EQ(read.entries, c.entries);
    EXPECT_EQ(read.refusal, c.refusal.empty() ? "" : tree / c.file + kLineBreak + c.refusal);
    EXPECT_EQ(read.holdsFields, c.holdsFields);
  }
  // A refused line is named by its number, then why.
  const TemplateRead refused = ReadTemplate(tree / "refused.bwplan");
  EXPECT_TRUE(refused.entries.empty());
  EXPECT_TRUE(refused.refusal.starts_with(tree / "refused.bwplan" + kLineBreak + "2 行目" + kLineBreak))
      << refused.refusal;
}

TEST(TemplateRead, PreviewIsTheFirstEntriesAsMade) {
  EXPECT_EQ(PreviewOf({"/a", "/a/b", "/c\\{x}", "/d", "/e", "/f"}), (Texts{"/a", "/a/b", "/c{x}", "/d", "/e"}));
}

class TemplateRunTest : public testing::Test {
 protected:
  void SetUp() override { tree.MakeFolders({"t1", "t2"}); }

  // The template chosen and read, as the window has it before OK.
  WindowState Chosen(const std::string& plan, Texts targets) {
    tree.MakeFile("templates/x.bwplan", plan);
    WindowState state;
    state.targets = std::move(targets);
    TakeListing(state, {{{tree / "templates", FolderKind::Personal},
                         FolderState::Listed,
                         {Leaf("x", tree / "templates/x.bwplan")}}});
    EXPECT_TRUE(Choose(state, &state.rows[0].children[0]));
    EXPECT_TRUE(TakeRead(state, ReadTemplate(tree / "templates/x.bwplan")));
    return state;
  }

  std::optional<bool> Make(WindowState& state, platform::WorkProgress* progress = nullptr) {
    const filled_names::FieldInputs inputs{name_fields::Date{2026y / 4 / 1}, prompt};
    return MakeChosen(state, paste, inputs, dialogs, progress);
  }

  TempTree tree;
  PasteState paste;
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
  platform::RecordingWordPrompt prompt{dialogs};
};

TEST_F(TemplateRunTest, OkUnderTwoTargetsMakesItAsACopiedPlanIsMade) {
  tree.MakeFolders({"t2/案件"});
  WindowState state = Chosen("/案件\n/案件/{=顧客}\n/案件/{=顧客}/資料\n", {tree / "t1", tree / "t2"});
  ASSERT_EQ(PressOk(state, dialogs), OkStep::Make);
  prompt.presses.push_back(Texts{"山田"});
  ScriptedProgress progress;
  EXPECT_EQ(Make(state, &progress), std::optional<bool>(true));
  EXPECT_EQ(dialogs.Messages(), Texts{message::kCreated});
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(prompt.openings[0].words, Texts{"顧客"});
  EXPECT_EQ(prompt.openings[0].folders, (Texts{tree / "t1", tree / "t2"}));
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/案件", "/案件/山田", "/案件/山田/資料"}));
  // A taken top entry is numbered with everything below it.
  EXPECT_EQ(tree.Folders("t2"), (Texts{"/案件", "/案件 (1)", "/案件 (1)/山田", "/案件 (1)/山田/資料"}));
  EXPECT_EQ(progress.totals.back(), 6u) << "every entry under every target";
}

TEST_F(TemplateRunTest, CancelInTheWordsMakesNothing) {
  WindowState state = Chosen("/{=顧客}\n", {tree / "t1"});
  prompt.presses.push_back(std::nullopt);
  EXPECT_EQ(Make(state), std::nullopt);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(tree.Folders("t1").empty());
}

TEST_F(TemplateRunTest, ARefusedAnswerKeepsTheWordsUp) {
  WindowState state = Chosen("/{=顧客}\n", {tree / "t1"});
  prompt.presses.push_back(Texts{"a:b"});
  prompt.presses.push_back(Texts{"ok"});
  EXPECT_EQ(Make(state), std::optional<bool>(true));
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages().back(), message::kCreated);
  EXPECT_EQ(tree.Folders("t1"), Texts{"/ok"});
}

TEST_F(TemplateRunTest, OkSaysWhatIsMissing) {
  WindowState state;
  EXPECT_EQ(PressOk(state, dialogs), OkStep::Refused);
  EXPECT_EQ(dialogs.Messages(), Texts{message::kChooseTemplate});
  dialogs.Clear();
  TakeListing(state, {{{"/p", FolderKind::Personal}, FolderState::Listed, {Leaf("a", tree / "a.bwplan")}}});
  ASSERT_TRUE(Choose(state, &state.rows[0].children[0]));
  EXPECT_EQ(PressOk(state, dialogs), OkStep::Wait);
  EXPECT_TRUE(state.okWaiting);
  ASSERT_TRUE(TakeRead(state, ReadTemplate(tree / "a.bwplan")));
  EXPECT_EQ(PressOk(state, dialogs), OkStep::Refused);
  EXPECT_EQ(dialogs.Messages(), Texts{tree / "a.bwplan" + kLineBreak + message::kTemplateMissing});
  EXPECT_EQ(Make(state), std::nullopt) << "a refused template makes nothing";
}

TEST_F(TemplateRunTest, FillInEntersExistingFoldersAndMakesWhatIsMissing) {
  tree.MakeFolders({"t1/案件/資料"});
  WindowState state = Chosen("/案件\n/案件/資料\n/案件/見積\n", {tree / "t1"});
  state.fillInExisting = true;
  EXPECT_EQ(Make(state), std::optional<bool>(true));
  EXPECT_EQ(tree.Folders("t1"), (Texts{"/案件", "/案件/見積", "/案件/資料"}));
  EXPECT_EQ(dialogs.Messages(),
            Texts{std::string(message::kCreated) + kLineBreak + "作成したフォルダ: 1 個、既にあったフォルダ: 2 個"});
}

TEST_F(TemplateRunTest, AStopIsReportedWithTheFoldersMade) {
  WindowState state = Chosen("/a\n/a/b\n/a/c\n", {tree / "t1"});
  ScriptedProgress progress;
  progress.stopAfter = 1;
  EXPECT_EQ(Make(state, &progress), std::optional<bool>(false));
  EXPECT_TRUE(paste.stopped);
  create::ReportStop(paste, dialogs);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find(tree / "t1"), std::string::npos) << dialogs.Messages()[0];
}

TEST(TemplateTargets, TheSelectionIsReadAsAPasteReadsItsTargets) {
  TempTree tree;
  tree.MakeFolders({"a", "b", ".hidden"});
  tree.MakeFile("f.txt");
  platform::RecordingDialogs dialogs("Branchwick_Create");
  Texts targets;
  EXPECT_TRUE(ReadTargets({tree / "a", tree / "f.txt", tree / "b"}, targets, dialogs));
  EXPECT_EQ(targets, (Texts{tree / "a", tree / "b"}));
  EXPECT_TRUE(dialogs.Messages().empty());
  struct Case {
    const char* name;
    Texts items;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"nothing selected", {}, sendto_message::kSelectFolders},
      {"only files", {tree / "f.txt"}, sendto_message::kSelectFolders},
      {"a path gone", {tree / "gone"}, sendto_message::kNameFailed},
      {"a remote location without a local path", {"sftp://host/srv/a"}, sendto_message::kUnreachable},
      {"a hidden folder, named as selected",
       {tree / ".hidden"},
       std::string(sendto_message::kReadOnlyOrHidden) + kLineBreak + (tree / ".hidden")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.Clear();
    Texts none;
    EXPECT_FALSE(ReadTargets(c.items, none, dialogs));
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_TRUE(dialogs.Messages().front().starts_with(c.message)) << dialogs.Messages().front();
  }
}

}  // namespace
