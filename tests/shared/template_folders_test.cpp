// The template folders on real folders of the test's own: their order, their
// categories, the team folders' settings, and a team folder on a share that
// does not answer.
#include "shared/templates/template_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/share_watchdog.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using namespace template_folders;
using Texts = std::vector<std::string>;

// Data and configuration folders of the test's own.
class TemplateFoldersTest : public testing::Test {
 protected:
  TemplateFoldersTest() {
    tree_.MakeFolders({"data", "config", "home"});
    ::setenv("XDG_DATA_HOME", (tree_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (tree_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (tree_ / "none").c_str(), 1);
  }
  ~TemplateFoldersTest() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }

  std::string Personal() const { return tree_ / "data/branchwick/templates"; }
  std::string SettingsFile() const { return tree_ / "config/branchwick/settings"; }
  std::string ContentOf(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  TempTree tree_;
};

// A node's names, categories as "name/" followed by their children in brackets.
std::string Outline(const std::vector<TemplateNode>& nodes) {
  std::string text;
  for (const TemplateNode& node : nodes) {
    if (!text.empty()) text += ' ';
    text += node.isTemplate ? node.name : node.name + "/[" + Outline(node.children) + "]";
  }
  return text;
}

const ListedFolder* Find(const std::vector<ListedFolder>& listed, const std::string& path) {
  for (const ListedFolder& folder : listed) {
    if (folder.folder.path == path) return &folder;
  }
  return nullptr;
}

TEST_F(TemplateFoldersTest, PersonalThenTheDataDirsInTheirOrderThenTheTeams) {
  tree_.MakeFolders({"sys2/branchwick/templates", "sys1/branchwick/templates", "sys3/branchwick"});
  const std::string dataDirs =
      tree_ / "sys2" + ":" + (tree_ / "sys3") + "::relative/dir:" + (tree_ / "sys1/") + ":" + (tree_ / "sys2");
  ::setenv("XDG_DATA_DIRS", dataDirs.c_str(), 1);
  ASSERT_TRUE(SaveTeamFolders({tree_ / "team b", tree_ / "team a", Personal() + "/"}));
  EXPECT_EQ(TemplateFolders(), (std::vector<TemplateFolder>{
                                   {Personal(), FolderKind::Personal},
                                   {tree_ / "sys2/branchwick/templates", FolderKind::System},
                                   {tree_ / "sys1/branchwick/templates", FolderKind::System},
                                   {tree_ / "team b", FolderKind::Team},
                                   {tree_ / "team a", FolderKind::Team},
                               }));
  // The listing keeps that order; a missing system folder is none, a missing team folder is told.
  const auto listed = ListTemplateFolders(std::chrono::seconds(30));
  ASSERT_EQ(listed.size(), 5u);
  EXPECT_EQ(listed[0].state, FolderState::Missing);
  EXPECT_EQ(listed[1].state, FolderState::Listed);
  EXPECT_EQ(listed[1].folder.path, tree_ / "sys2/branchwick/templates");
  EXPECT_EQ(listed[2].folder.path, tree_ / "sys1/branchwick/templates");
  EXPECT_EQ(listed[3].folder, (TemplateFolder{tree_ / "team b", FolderKind::Team}));
  EXPECT_EQ(listed[3].state, FolderState::Missing);
}

TEST_F(TemplateFoldersTest, UnsetVariablesMeanTheUsualFolders) {
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_DATA_DIRS");
  const char* home = ::getenv("HOME");
  const std::string oldHome = home != nullptr ? home : "";
  ::setenv("HOME", (tree_ / "home").c_str(), 1);
  std::vector<TemplateFolder> expected{{tree_ / "home/.local/share/branchwick/templates", FolderKind::Personal}};
  for (const std::string system : {"/usr/local/share/branchwick/templates", "/usr/share/branchwick/templates"}) {
    if (std::filesystem::is_directory(system)) expected.push_back({system, FolderKind::System});
  }
  const auto folders = TemplateFolders();
  ::setenv("HOME", oldHome.c_str(), 1);
  EXPECT_EQ(folders, expected);
}

// Three levels of sub-folders at most; hidden entries, other files and links
// to folders are left out, as are categories without a template.
TEST_F(TemplateFoldersTest, CategoriesInPlanOrderDownToTheirDepth) {
  const std::string t = "data/branchwick/templates/";
  tree_.MakeFolders({t + "b", t + "empty/inner", t + ".hidden", t + "A/deep/deeper/deepest", t + "folder.bwplan"});
  for (const std::string file :
       {"年度.bwplan", "a.bwplan", "B.bwplan", "b/x.bwplan", "A/one.bwplan", "A/deep/two.bwplan",
        "A/deep/deeper/three.bwplan", "A/deep/deeper/deepest/four.bwplan", ".hidden/h.bwplan", ".dot.bwplan", ".bwplan",
        "notes.txt", "upper.BWPLAN", "folder.bwplan/in.bwplan"}) {
    tree_.MakeFile(t + file, "/a\n");
  }
  tree_.MakeLink(t + "linked.bwplan", tree_ / (t + "a.bwplan"));
  tree_.MakeLink(t + "A/loop", tree_ / "data/branchwick/templates");
  tree_.MakeLink(t + "gone.bwplan", tree_ / "nowhere.bwplan");
  const ListedFolder listed = ListTemplateFolder({Personal(), FolderKind::Personal});
  EXPECT_EQ(listed.state, FolderState::Listed);
  EXPECT_EQ(Outline(listed.nodes), "A/[deep/[deeper/[three] two] one] b/[x] folder.bwplan/[in] a B gone linked 年度");
  ASSERT_EQ(listed.nodes.size(), 8u);
  EXPECT_EQ(listed.nodes[0].path, Personal() + "/A");
  EXPECT_FALSE(listed.nodes[0].isTemplate);
  EXPECT_EQ(listed.nodes[0].children[0].children[0].children[0].path, Personal() + "/A/deep/deeper/three.bwplan");
  EXPECT_EQ(listed.nodes[3].path, Personal() + "/a.bwplan");
  EXPECT_TRUE(listed.nodes[3].isTemplate);
  EXPECT_TRUE(listed.nodes[3].children.empty());
}

TEST_F(TemplateFoldersTest, TheSameNameInTwoFoldersIsInBoth) {
  tree_.MakeFile("data/branchwick/templates/案件.bwplan", "/a\n");
  tree_.MakeFile("sys/branchwick/templates/案件.bwplan", "/b\n");
  tree_.MakeFile("team/案件.bwplan", "/c\n");
  ::setenv("XDG_DATA_DIRS", (tree_ / "sys").c_str(), 1);
  ASSERT_TRUE(SaveTeamFolders({tree_ / "team"}));
  const auto listed = ListTemplateFolders(std::chrono::seconds(30));
  ASSERT_EQ(listed.size(), 3u);
  const std::string folders[] = {Personal(), tree_ / "sys/branchwick/templates", tree_ / "team"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(listed[i].state, FolderState::Listed);
    ASSERT_EQ(listed[i].nodes.size(), 1u);
    EXPECT_EQ(listed[i].nodes[0].name, "案件");
    EXPECT_EQ(listed[i].nodes[0].path, folders[i] + "/案件.bwplan");
  }
}

// Only read: nothing is made or changed in a system folder, even one that
// could be written.
TEST_F(TemplateFoldersTest, AReadOnlySystemFolderIsListed) {
  tree_.MakeFile("sys/branchwick/templates/共有/図面.bwplan", "/a\n");
  const std::string system = tree_ / "sys/branchwick/templates";
  ASSERT_EQ(::chmod((system + "/共有").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(system.c_str(), 0555), 0);
  ::setenv("XDG_DATA_DIRS", (tree_ / "sys").c_str(), 1);
  const auto listed = ListTemplateFolders(std::chrono::seconds(30));
  const ListedFolder* found = Find(listed, system);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->folder.kind, FolderKind::System);
  EXPECT_EQ(found->state, FolderState::Listed);
  EXPECT_EQ(Outline(found->nodes), "共有/[図面]");
  EXPECT_EQ(tree_.Folders("sys"), (Texts{"/branchwick", "/branchwick/templates", "/branchwick/templates/共有"}));
  EXPECT_FALSE(std::filesystem::exists(Personal()));
  ::chmod((system + "/共有").c_str(), 0755);
  ::chmod(system.c_str(), 0755);
}

TEST_F(TemplateFoldersTest, TeamFoldersComeBackAsSavedWithTheOtherSettingsKept) {
  tree_.MakeFile("config/branchwick/settings", "plan-folder=/home/u/plans\n");
  const Texts teams{"/mnt/共有/テンプレート", "/srv/a%b=c", "/srv/line\nbreak", "/srv/z"};
  ASSERT_TRUE(SaveTeamFolders(teams));
  EXPECT_EQ(TeamFolders(), teams);
  EXPECT_NE(ContentOf(SettingsFile()).find("plan-folder=/home/u/plans\n"), std::string::npos);
  ASSERT_TRUE(SaveTeamFolders({"/srv/z"}));
  EXPECT_EQ(TeamFolders(), Texts{"/srv/z"});
  ASSERT_TRUE(SaveTeamFolders({}));
  EXPECT_EQ(TeamFolders(), Texts{});
  EXPECT_EQ(ContentOf(SettingsFile()), "plan-folder=/home/u/plans\n");
}

// A new file renamed into place: a reader holding the old one still reads it whole.
TEST_F(TemplateFoldersTest, TheSaveReplacesTheFileAsAWhole) {
  ASSERT_TRUE(SaveTeamFolders({"/srv/old"}));
  const std::string held = tree_ / "held";
  std::filesystem::create_hard_link(SettingsFile(), held);
  const std::string before = ContentOf(held);
  ASSERT_TRUE(SaveTeamFolders({"/srv/new", "/srv/other"}));
  EXPECT_EQ(ContentOf(held), before);
  EXPECT_EQ(TeamFolders(), (Texts{"/srv/new", "/srv/other"}));
  for (const auto& entry : std::filesystem::directory_iterator(tree_ / "config/branchwick")) {
    EXPECT_EQ(entry.path().filename(), "settings");
  }
}

TEST_F(TemplateFoldersTest, WhatCannotBeSavedIsNotWritten) {
  ASSERT_TRUE(SaveTeamFolders({"/srv/kept"}));
  EXPECT_FALSE(SaveTeamFolders({"/srv/a", "relative"}));
  EXPECT_FALSE(SaveTeamFolders({""}));
  EXPECT_EQ(TeamFolders(), Texts{"/srv/kept"});
  ::setenv("XDG_CONFIG_HOME", (tree_ / "config/branchwick/settings").c_str(), 1);
  EXPECT_FALSE(SaveTeamFolders({"/srv/a"}));
}

// A damaged or missing file is no team folder; the other folders are listed as ever.
TEST_F(TemplateFoldersTest, ADamagedSettingsFileIsNoTeamFolder) {
  tree_.MakeFile("data/branchwick/templates/a.bwplan", "/a\n");
  for (const std::string& damaged :
       Texts{"team-template-folder-0001=/srv/a\nno equals sign\n", "team-template-folder-0001=/srv/a%zz\n",
             "team-template-folder-0001=/srv/a\nteam-template-folder-0002=relative\n",
             "team-template-folder-0001=/srv/a", std::string("\0\xff\n", 3)}) {
    tree_.MakeFile("config/branchwick/settings", damaged);
    EXPECT_EQ(TeamFolders(), Texts{}) << damaged;
    const auto listed = ListTemplateFolders(std::chrono::seconds(30));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(Outline(listed[0].nodes), "a");
  }
  std::filesystem::remove(SettingsFile());
  EXPECT_EQ(TeamFolders(), Texts{});
}

// The team folder on the share gets no answer: the call returns after its
// patience with the others listed, and the listing left behind ends once the
// share answers.
TEST_F(TemplateFoldersTest, AFolderThatDoesNotAnswerIsNotConnected) {
  tree_.MakeFolders({"mount", "backing/hung"});
  tree_.MakeFile("backing/hung/h.bwplan", "/h\n");
  tree_.MakeFile("data/branchwick/templates/p.bwplan", "/p\n");
  tree_.MakeFile("team/t.bwplan", "/t\n");
  SlowShare share(tree_ / "backing", tree_ / "mount", 1000, false, "hung");
  ASSERT_TRUE(share.mounted()) << share.reason();
  ASSERT_TRUE(SaveTeamFolders({tree_ / "mount/hung", tree_ / "team"}));
  std::vector<ListedFolder> listed;
  {
    ShareWatchdog watchdog(share);
    listed = ListTemplateFolders(std::chrono::milliseconds(300));
    EXPECT_FALSE(watchdog.Answered());
  }
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].state, FolderState::Listed);
  EXPECT_EQ(Outline(listed[0].nodes), "p");
  EXPECT_EQ(listed[1].folder, (TemplateFolder{tree_ / "mount/hung", FolderKind::Team}));
  EXPECT_EQ(listed[1].state, FolderState::NotConnected);
  EXPECT_TRUE(listed[1].nodes.empty());
  EXPECT_EQ(listed[2].state, FolderState::Listed);
  EXPECT_EQ(Outline(listed[2].nodes), "t");
  EXPECT_EQ(ListingsStillRunning(), 1);
  // Asked again meanwhile, the folder is not asked twice: one listing waits on the share.
  {
    ShareWatchdog watchdog(share);
    const auto again = ListTemplateFolders(std::chrono::milliseconds(100));
    EXPECT_FALSE(watchdog.Answered());
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1].state, FolderState::NotConnected);
    EXPECT_EQ(again[2].state, FolderState::Listed);
  }
  EXPECT_EQ(ListingsStillRunning(), 1);
  share.Answer();
  while (ListingsStillRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Once answered, the folder is listed afresh.
  const auto answered = ListTemplateFolders(std::chrono::seconds(30));
  ASSERT_EQ(answered.size(), 3u);
  EXPECT_EQ(answered[1].state, FolderState::Listed);
  EXPECT_EQ(Outline(answered[1].nodes), "h");
}

}  // namespace
