// Setup then Uninstall: what Uninstall removes is exactly what Setup put
// there, never a file of the user's that was there before or an entry of
// another install.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "Install/setup_form.h"
#include "Uninstall/uninstall_form.h"
#include "Uninstall/uninstall_messages.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/shortcuts/install_record.h"
#include "shared/install/install_lists.h"
#include "shared/version.h"
#include "tests/install/install_runs.h"
#include "tests/support/install_tree.h"

namespace {

const std::vector<std::string> kLinks = {"/ブランチウィック", "/フォルダ構成コピー", "/フォルダ構成貼り付け"};
const std::string kTemplateScript = "/フォルダ構成テンプレート";
// One message of two texts joined by CRLF. The runs below compare the whole message list with it,
// so an extra message fails them as well.
const std::string kUninstalled =
    uninstall_message::kUninstalled + std::string("\r\n") + uninstall_message::kRemoveUninstallToo;

class RoundTripTest : public testing::Test {
 protected:
  // Makes the folder first, so Setup finds it and asks no question; no answer is queued here. A
  // failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
  void Install(const std::string& folder) {
    MakeFolderPath(folder);
    SetupState state;
    state.pathText = folder;
    platform::RecordingDialogs dialogs("Branchwick_Setup");
    platform::ShortcutLibrary library{std::string(VB5STKIT_DIR)};
    ASSERT_TRUE(setup_form::ClickOk(state, dialogs, library)) << testing::PrintToString(dialogs.Messages());
  }
  // A fresh UninstallState is used as it stands, which removes files and shortcuts in one run.
  void Uninstall(const std::string& folder) {
    UninstallState state;
    platform::RecordingDialogs dialogs("Branchwick_Uninstall");
    uninstall_form::ClickOk(state, dialogs, folder);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kUninstalled});
  }

  // Has to be declared before install_, whose initializer reads user_.tree.
  InstallTree user_;
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
};

TEST_F(RoundTripTest, AReadMeOfTheUsersThatSetupKeptStaysAfterUninstall) {
  MakeFolderPath(install_);
  user_.MakeFile(install_ + "/ReadMe.txt", "the user's own notes");
  Install(install_);
  EXPECT_EQ(ReadWhole(install_ + "/ReadMe.txt"), "the user's own notes");
  Uninstall(install_);
  EXPECT_EQ(ReadWhole(install_ + "/ReadMe.txt"), "the user's own notes");
  for (const char* entry : {"/Branchwick", "/Copy", "/Create", "/Setup", "/Vb5stkit.so"}) {
    EXPECT_FALSE(Exists(install_ + entry)) << entry;
  }
  EXPECT_TRUE(Exists(install_ + "/Uninstall"));
  EXPECT_FALSE(Exists(platform::RecordPath(install_)));
  for (const std::string& link : kLinks) EXPECT_FALSE(Exists(user_.sendTo + link)) << link;
  EXPECT_FALSE(Exists(user_.sendTo + kTemplateScript));
}

TEST_F(RoundTripTest, TheLinksOfASecondInstallElsewhereStay) {
  const std::string second = user_.tree / "other/" + version::kInstallFolderName;
  Install(install_);
  Install(second);
  Uninstall(install_);
  for (size_t i = 0; i < kLinks.size(); ++i) {
    EXPECT_EQ(LinkTarget(user_.sendTo + kLinks[i]), second + install_lists::SendToShortcuts()[i].programEntry)
        << kLinks[i];
  }
  for (const std::string& entry : install_lists::InstallFiles()) EXPECT_TRUE(Exists(second + entry)) << entry;
  EXPECT_NE(ReadWhole(user_.sendTo + kTemplateScript).value_or("").find("'" + second + "/Create'"), std::string::npos);
  Uninstall(second);
  for (const std::string& link : kLinks) EXPECT_FALSE(Exists(user_.sendTo + link)) << link;
  EXPECT_FALSE(Exists(user_.sendTo + kTemplateScript));
}

// The second OK skips what the first already copied, so those files reach the record only if the
// failed run noted them. Without that, Uninstall would take them for the user's.
TEST_F(RoundTripTest, AFileCopiedByAnEarlierFailedRunIsRemovedToo) {
  ::unlink((user_.source + "/Create").c_str());
  MakeFolderPath(install_);
  SetupState state;
  state.pathText = install_;
  platform::RecordingDialogs dialogs("Branchwick_Setup");
  platform::ShortcutLibrary library{std::string(VB5STKIT_DIR)};
  EXPECT_FALSE(setup_form::ClickOk(state, dialogs, library));
  user_.MakeFile(user_.source + "/Create", InstallTree::Content("/Create"), 0755);
  EXPECT_TRUE(setup_form::ClickOk(state, dialogs, library));
  Uninstall(install_);
  for (const char* entry : {"/Branchwick", "/ReadMe.txt", "/Copy", "/Create"}) {
    EXPECT_FALSE(Exists(install_ + entry)) << entry;
  }
}

TEST_F(RoundTripTest, AFreshHomeAfterSetupAndUninstallHoldsOnlyUninstallAndItsFolder) {
  // Every menu of a desktop with all five file managers, in the folders the
  // XDG rules give a home of its own, and the MIME database's update.
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "BRANCHWICK_SENDTO_DIR"}) ::unsetenv(name);
  const std::string bin = user_.tree / "bin";
  for (const char* manager : {"nemo", "caja", "dolphin", "thunar"}) FakeProgram(bin, manager);
  ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
  const auto before = TreeSnapshot(user_.home);
  const std::string folder = user_.home + "/.local/lib/" + version::kInstallFolderName;
  ASSERT_EQ(RunSetup(folder, {platform::Answer::Yes}), std::vector<std::string>{"インストールが完了しました"});
  ASSERT_TRUE(Exists(user_.home + "/.config/caja/scripts/ブランチウィック"));
  // The template window's entry in all five places.
  for (const std::string& place :
       {"/.local/share/nautilus/scripts/フォルダ構成テンプレート",
        "/.local/share/nemo/scripts/フォルダ構成テンプレート", "/.config/caja/scripts/フォルダ構成テンプレート",
        "/.local/share/kio/servicemenus/branchwick-create-template-window.desktop",
        "/.local/share/Thunar/sendto/branchwick-create-template-window.desktop"}) {
    ASSERT_TRUE(Exists(user_.home + place)) << place;
  }
  ASSERT_TRUE(Exists(user_.home + "/.local/share/mime/packages/branchwick.xml"));
  EXPECT_EQ(RunUninstall(folder), std::vector<std::string>{kUninstalled});
  auto expected = before;
  for (const std::string& added :
       std::vector<std::string>{"/.local/", "/.local/lib/",
                                "/.local/lib/" + std::string(version::kInstallFolderName) + "/",
                                "/.local/lib/" + std::string(version::kInstallFolderName) + "/Uninstall"}) {
    expected.push_back(added);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(TreeSnapshot(user_.home), expected);
}

TEST_F(RoundTripTest, AFolderSetupMadeStaysWhileItHoldsSomethingOfTheUsers) {
  const std::string bin = user_.tree / "bin";
  FakeProgram(bin, "thunar");
  ::setenv("PATH", bin.c_str(), 1);
  Install(install_);
  // Added after Setup ran, inside folders that Setup had made for its own entries.
  user_.MakeFile(user_.data + "/Thunar/sendto/mine.desktop", "mine");
  MakeFolderPath(user_.data + "/applications/mine");
  Uninstall(install_);
  // Even an empty folder of the user's, applications/mine, keeps its parent in place.
  EXPECT_EQ(user_.tree.Folders("data"),
            (std::vector<std::string>{"/Thunar", "/Thunar/sendto", "/applications", "/applications/mine"}));
  EXPECT_EQ(ReadWhole(user_.data + "/Thunar/sendto/mine.desktop"), "mine");
  EXPECT_FALSE(Exists(user_.sendTo));
}

TEST_F(RoundTripTest, TheFilesAloneFirstAndTheShortcutsLaterRemoveEveryEntry) {
  const std::string bin = user_.tree / "bin";
  FakeProgram(bin, "thunar");
  ::setenv("PATH", bin.c_str(), 1);
  Install(install_);
  // First pass: files only. Second pass: shortcuts only. The second still has to find the entries
  // after the installed programs are gone.
  for (const bool files : {true, false}) {
    UninstallState state;
    state.removeFiles = files;
    state.removeShortcuts = !files;
    platform::RecordingDialogs dialogs("Branchwick_Uninstall");
    uninstall_form::ClickOk(state, dialogs, install_);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kUninstalled});
  }
  EXPECT_FALSE(Exists(install_ + "/Copy"));
  EXPECT_FALSE(Exists(user_.data + "/Thunar/sendto/branchwick-copy.desktop"));
  EXPECT_FALSE(Exists(user_.data + "/applications/branchwick.desktop"));
  EXPECT_EQ(user_.tree.Folders("data"), std::vector<std::string>{});
  // Neither run removed both, so the record stays beside the uninstaller.
  EXPECT_TRUE(Exists(install_ + "/Uninstall"));
  EXPECT_TRUE(Exists(platform::RecordPath(install_)));
}

}  // namespace
