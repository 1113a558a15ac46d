// The built Create on the test's X display, started as the file manager
// starts フォルダ構成テンプレート: the script Setup writes, run in the current
// folder with the selected names and the file manager's URI variables; the
// template chosen and its word typed through the display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Make/create_messages.h"
#include "platform/shortcuts/launch_script.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

using Texts = std::vector<std::string>;

// The window's X id once it shows.
std::optional<std::string> WindowNamed(const std::string& name) {
  const x_peer::Outcome found =
      x_peer::Run({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + name + "$"});
  if (found.exit != 0 || found.out.empty()) return std::nullopt;
  return found.out.substr(0, found.out.find('\n'));
}

// Keys to the window, given the focus first: no window manager gives it.
void Keys(const std::string& window, const Texts& keys) {
  Texts argv = {"xdotool", "windowfocus", "--sync", window, "key", "--delay", "100"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  ASSERT_EQ(x_peer::Run(argv).exit, 0);
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }

class TemplateProgramTest : public testing::Test {
 protected:
  TemplateProgramTest() {
    tree.MakeFolders({"work/t1", "work/t2/見積", "config", "state", "none"});
    tree.MakeFile("data/branchwick/templates/案件/見積.bwplan", "/見積\n/見積/{=顧客}\n/見積/{=顧客}/資料\n");
    tree.MakeFile("data/branchwick/templates/月次.bwplan", "/月次\n");
    tree.MakeFile("entry", platform::LaunchScriptText(x_peer::DistProgram("Create"), "BRANCHWICK_TEMPLATE_WINDOW=1"));
    ::chmod((tree / "entry").c_str(), 0755);
  }

  // As GNOME Files runs a script: in the folder shown, the selected names as
  // arguments, their URIs in its variables.
  std::unique_ptr<x_peer::Child> StartEntry(const Texts& names) {
    Texts argv = {"sh", "-c", "cd \"$0\" && exec \"$@\"", tree / "work", tree / "entry"};
    std::string uris;
    std::string paths;
    for (const std::string& name : names) {
      argv.push_back(name);
      uris += "file://" + (tree / "work/") + name + "\n";
      paths += (tree / "work/") + name + "\n";
    }
    return std::make_unique<x_peer::Child>(
        argv, std::string(),
        std::map<std::string, std::optional<std::string>>{{"NAUTILUS_SCRIPT_SELECTED_URIS", uris},
                                                          {"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS", paths},
                                                          {"NAUTILUS_SCRIPT_CURRENT_URI", "file://" + (tree / "work")},
                                                          {"XDG_DATA_HOME", tree / "data"},
                                                          {"XDG_DATA_DIRS", tree / "none"},
                                                          {"XDG_CONFIG_HOME", tree / "config"},
                                                          {"XDG_STATE_HOME", tree / "state"},
                                                          {"QT_QPA_PLATFORM", "xcb"},
                                                          {"BRANCHWICK_TEMPLATE_WINDOW", std::nullopt}});
  }

  TempTree tree;
};

TEST_F(TemplateProgramTest, ATemplateChosenAndItsWordTypedIsMadeUnderEverySelectedFolder) {
  auto create = StartEntry({"t1", "t2"});
  const auto window = WindowNamed(create_message::kTemplateWindowCaption);
  ASSERT_TRUE(window) << "the template window did not show";
  Pause();
  // The tree has the focus: down to the category, open it, down to the template.
  Keys(*window, {"Down", "Right", "Down"});
  Pause();
  Keys(*window, {"Tab", "y", "a", "m", "a", "d", "a", "Return"});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create")) << "no 作成に成功しました。";
  const x_peer::Outcome ended = create->Wait(20);
  EXPECT_EQ(ended.exit, 0) << ended.err;
  EXPECT_EQ(tree.Folders("work/t1"), (Texts{"/見積", "/見積/yamada", "/見積/yamada/資料"}));
  EXPECT_EQ(tree.Folders("work/t2"), (Texts{"/見積", "/見積 (1)", "/見積 (1)/yamada", "/見積 (1)/yamada/資料"}));
}

TEST_F(TemplateProgramTest, EscapeMakesNothing) {
  auto create = StartEntry({"t1"});
  const auto window = WindowNamed(create_message::kTemplateWindowCaption);
  ASSERT_TRUE(window);
  Pause();
  Keys(*window, {"Down", "Down", "Escape"});
  const x_peer::Outcome ended = create->Wait(20);
  EXPECT_EQ(ended.exit, 0) << ended.err;
  EXPECT_TRUE(tree.Folders("work/t1").empty());
}

// Run on the empty space of a folder: the template is made in that folder.
TEST_F(TemplateProgramTest, OnEmptySpaceTheFolderShownTakesIt) {
  auto create = StartEntry({});
  const auto window = WindowNamed(create_message::kTemplateWindowCaption);
  ASSERT_TRUE(window);
  Pause();
  Keys(*window, {"Down", "Down", "Return"});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  const x_peer::Outcome ended = create->Wait(20);
  EXPECT_EQ(ended.exit, 0) << ended.err;
  EXPECT_TRUE(std::filesystem::is_directory(tree / "work/月次"));
}

// Only files selected: the message of the folder arguments, and no window.
TEST_F(TemplateProgramTest, OnlyFilesSelectedSaysSoBeforeAnyWindow) {
  tree.MakeFile("work/f.txt");
  auto create = StartEntry({"f.txt"});
  const auto box = WindowNamed("Branchwick_Create");
  ASSERT_TRUE(box);
  EXPECT_FALSE(x_peer::Run({"xdotool", "search", "--onlyvisible", "--name", "^テンプレートから作成$"}).exit == 0);
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  const x_peer::Outcome ended = create->Wait(20);
  EXPECT_EQ(ended.exit, 1);
}

}  // namespace
