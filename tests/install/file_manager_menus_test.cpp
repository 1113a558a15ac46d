// Send To in the menus of every file manager of the user and in the
// application menu: the files each one reads, made by Setup through the
// shortcut library, and removed again by Uninstall.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Install/setup_form.h"
#include "Install/setup_messages.h"
#include "Uninstall/uninstall_form.h"
#include "Uninstall/uninstall_messages.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/shortcuts/install_record.h"
#include "platform/shortcuts/launch_script.h"
#include "shared/install/install_lists.h"
#include "shared/version.h"
#include "tests/install/desktop_entry.h"
#include "tests/install/local_files_exec.h"
#include "tests/support/install_tree.h"

namespace {

using setup_message::kInstalled;
using setup_message::kShortcutFailed;
// Command names as FakeProgram puts them on PATH, all in lower case. The folders some of them use
// differ in case: the program is "thunar", its folders are "Thunar".
const std::vector<std::string> kManagers = {"nemo", "caja", "dolphin", "thunar"};

struct Program {
  std::string linkName;
  std::string entry;                     // the install file
  std::string fileName;                  // of its desktop entries
  std::string fieldCode;                 // what Exec hands it
  std::optional<std::string> protocols;  // where Dolphin offers it; nothing: local folders only
  std::string setting;                   // for its environment: a script, not a link, and env in Exec
};

// Copy and Create take URLs, so a remote folder without a local path starts
// them too, and Dolphin offers them on remote folders.
const std::string kRemoteProtocols = "file,sftp,fish,smb,ftp,webdav,webdavs,nfs";
const std::vector<Program> kPrograms = {
    {"ブランチウィック", "/Branchwick", "branchwick.desktop", "%f", std::nullopt},
    {"フォルダ構成コピー", "/Copy", "branchwick-copy.desktop", "%U", kRemoteProtocols},
    {"フォルダ構成貼り付け", "/Create", "branchwick-create.desktop", "%U", kRemoteProtocols},
    {"フォルダ構成テンプレート", "/Create", "branchwick-create-template-window.desktop", "%U", kRemoteProtocols,
     "BRANCHWICK_TEMPLATE_WINDOW=1"}};

// What an Exec line starts the program of folder with, before its field code.
std::string ExecStart(const Program& p, const std::string& folder) {
  return (p.setting.empty() ? "" : "env " + p.setting + " ") + "\"" + folder + p.entry + "\" ";
}

// In a scripts folder: a link to the program, or the script that sets the
// setting and starts it.
void ExpectScriptsEntry(const std::string& path, const Program& p, const std::string& folder) {
  if (p.setting.empty()) {
    EXPECT_EQ(LinkTarget(path), folder + p.entry) << path;
    return;
  }
  EXPECT_EQ(LinkTarget(path), std::nullopt) << path;
  const auto script = platform::ReadLaunchScript(path);
  ASSERT_TRUE(script) << path;
  EXPECT_EQ(script->target, folder + p.entry);
  EXPECT_EQ(script->setting, p.setting);
  EXPECT_EQ(ModeOf(path), 0755u) << path;
}

class FileManagerMenusTest : public testing::Test {
 protected:
  // PATH is cut down to bin_, which starts out empty, so a file manager installed on the build
  // machine is not found by its program. Each test then decides with FakeProgram, or by making
  // folders, what counts as installed.
  void SetUp() override {
    MakeFolderPath(bin_);
    ::setenv("PATH", bin_.c_str(), 1);
  }

  // Mode 0755 makes the stub pass for a program; its content does nothing and no test here starts
  // it.
  void FakeProgram(const std::string& name) const { user_.MakeFile(bin_ + "/" + name, "#!/bin/sh\n", 0755); }

  // Runs Setup through its OK handler with the real shortcut library, so real files appear in the
  // user's tree. The folder is made beforehand so that Setup need not ask about creating it. A
  // clean run returns exactly one message, kInstalled.
  std::vector<std::string> Install(const std::string& folder) {
    MakeFolderPath(folder);
    SetupState state;
    state.pathText = folder;
    platform::RecordingDialogs dialogs("Branchwick_Setup");
    platform::ShortcutLibrary library{std::string(VB5STKIT_DIR)};
    setup_form::ClickOk(state, dialogs, library);
    return dialogs.Messages();
  }

  // Both boxes keep their defaults here. The text is compared by its start because a complete
  // removal adds a second line about the Uninstall program (see UninstalledMessage in
  // install_runs.cpp).
  void Uninstall(const std::string& folder) {
    UninstallState state;
    platform::RecordingDialogs dialogs("Branchwick_Uninstall");
    uninstall_form::ClickOk(state, dialogs, folder);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].starts_with(uninstall_message::kUninstalled));
  }

  // Nemo keeps scripts below the data home, Caja below the config home. Any name other than "nemo"
  // yields Caja's folder, so pass just these two.
  std::string ScriptsFolder(const std::string& manager) const {
    return manager == "nemo" ? user_.data + "/nemo/scripts" : user_.config + "/caja/scripts";
  }
  std::string ServiceMenu(const Program& p) const { return user_.data + "/kio/servicemenus/" + p.fileName; }
  std::string ThunarEntry(const Program& p) const { return user_.data + "/Thunar/sendto/" + p.fileName; }
  std::string ApplicationEntry() const { return user_.data + "/applications/branchwick.desktop"; }
  std::string Icon() const { return user_.data + "/icons/hicolor/scalable/apps/branchwick.svg"; }

  // The Exec line of a desktop entry, as the file manager would start it.
  std::vector<std::string> Started(const std::string& path, const std::string& group,
                                   const std::vector<std::string>& files) const {
    const auto text = ReadWhole(path);
    if (!text) return {"no file " + path};
    const auto exec = DesktopValue(*text, group, "Exec");
    if (!exec) return {"no Exec in " + path};
    return ExpandExecOnLocalFiles(*exec, files);
  }

  void ExpectEveryMenuFor(const std::string& folder) {
    for (const char* manager : {"nemo", "caja"}) {
      for (const Program& p : kPrograms) ExpectScriptsEntry(ScriptsFolder(manager) + "/" + p.linkName, p, folder);
    }
    for (const Program& p : kPrograms) {
      const std::string action = p.fileName.substr(0, p.fileName.size() - 8);
      const auto menu = ReadWhole(ServiceMenu(p));
      ASSERT_TRUE(menu) << p.fileName;
      EXPECT_EQ(DesktopValue(*menu, "Desktop Entry", "Type"), "Service");
      EXPECT_EQ(DesktopValue(*menu, "Desktop Entry", "MimeType"), "inode/directory;");
      EXPECT_EQ(DesktopValue(*menu, "Desktop Entry", "Actions"), action + ";");
      EXPECT_EQ(DesktopValue(*menu, "Desktop Entry", "X-KDE-Protocols"), p.protocols);
      EXPECT_EQ(DesktopValue(*menu, "Desktop Action " + action, "Name"), p.linkName);
      EXPECT_EQ(DesktopValue(*menu, "Desktop Action " + action, "Exec"), ExecStart(p, folder) + p.fieldCode);
      EXPECT_EQ(ModeOf(ServiceMenu(p)) & 0111, 0111u) << "Dolphin runs only executable service menus";
      // The validator knows no type Service: the keys Dolphin reads are all
      // it holds against the file.
      EXPECT_EQ(ValidatorErrors(ServiceMenu(p)),
                (std::vector<std::string>{
                    "error: key \"MimeType\" is present in group \"Desktop Entry\", but the type is \"Service\" while "
                    "this key is only valid for type \"Application\"",
                    "error: key \"Actions\" is present in group \"Desktop Entry\", but the type is \"Service\" while "
                    "this key is only valid for type \"Application\""}));

      const auto sendTo = ReadWhole(ThunarEntry(p));
      ASSERT_TRUE(sendTo) << p.fileName;
      EXPECT_EQ(DesktopValue(*sendTo, "Desktop Entry", "Type"), "Application");
      EXPECT_EQ(DesktopValue(*sendTo, "Desktop Entry", "Name"), p.linkName);
      EXPECT_EQ(DesktopValue(*sendTo, "Desktop Entry", "Exec"), ExecStart(p, folder) + p.fieldCode);
      EXPECT_EQ(ValidatorErrors(ThunarEntry(p)), std::vector<std::string>{});
    }
    ExpectApplicationEntryFor(folder);
  }

  // Separate from ExpectEveryMenuFor because this entry is written whichever file managers are
  // there; AnAbsentFileManagerIsLeftAlone calls it on its own.
  void ExpectApplicationEntryFor(const std::string& folder) {
    const auto entry = ReadWhole(ApplicationEntry());
    ASSERT_TRUE(entry);
    EXPECT_EQ(DesktopValue(*entry, "Desktop Entry", "Name"), "Branchwick");
    EXPECT_EQ(DesktopValue(*entry, "Desktop Entry", "Name[ja]"), "ブランチウィック");
    EXPECT_TRUE(DesktopValue(*entry, "Desktop Entry", "Comment[ja]"));
    EXPECT_EQ(DesktopValue(*entry, "Desktop Entry", "Exec"), "\"" + folder + "/Branchwick\" %f");
    // A name without folder or suffix is looked up in the icon theme, which is why the picture has
    // to lie in hicolor/scalable/apps as branchwick.svg.
    EXPECT_EQ(DesktopValue(*entry, "Desktop Entry", "Icon"), "branchwick");
    EXPECT_EQ(DesktopValue(*entry, "Desktop Entry", "Categories"), "Utility;FileTools;");
    EXPECT_EQ(ValidatorErrors(ApplicationEntry()), std::vector<std::string>{});
    EXPECT_EQ(ReadWhole(Icon()), ReadWhole(std::string(SOURCE_DIR) + "/EXE/windows/branchwick.svg"));
  }

  // Must stay the first member: bin_ and install_ are built from user_.tree, and members are
  // initialised in the order they are declared.
  InstallTree user_;
  std::string bin_ = user_.tree / "bin";
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
};

TEST_F(FileManagerMenusTest, EveryInstalledFileManagerGetsTheEntriesInItsOwnConvention) {
  for (const std::string& manager : kManagers) FakeProgram(manager);
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  ExpectEveryMenuFor(install_);
  for (const Program& p : kPrograms) ExpectScriptsEntry(user_.sendTo + "/" + p.linkName, p, install_);
  // Thunar's own custom actions are the user's; its 送る menu is ours.
  EXPECT_FALSE(Exists(user_.config + "/Thunar/uca.xml"));
}

TEST_F(FileManagerMenusTest, AFileManagerIsFoundByItsPerUserFolderToo) {
  // No program is faked here, so these folders are the sole sign of a file manager. They are split
  // between the two homes: Nemo and Dolphin below data, Caja and Thunar below config.
  for (const std::string& folder :
       {user_.data + "/nemo", user_.config + "/caja", user_.data + "/dolphin", user_.config + "/Thunar"}) {
    MakeFolderPath(folder);
  }
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  ExpectEveryMenuFor(install_);
}

TEST_F(FileManagerMenusTest, AnAbsentFileManagerIsLeftAlone) {
  FakeProgram("caja");
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  EXPECT_EQ(LinkTarget(user_.config + "/caja/scripts/フォルダ構成コピー"), install_ + "/Copy");
  // Not even an empty folder may appear. By the rule of the previous test, a folder left behind
  // here would make the next Setup take the file manager for installed.
  EXPECT_FALSE(Exists(user_.data + "/nemo"));
  EXPECT_FALSE(Exists(user_.data + "/kio"));
  EXPECT_FALSE(Exists(user_.data + "/Thunar"));
  EXPECT_FALSE(Exists(user_.config + "/Thunar"));
  // GNOME Files and the application menu always.
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成コピー"), install_ + "/Copy");
  ExpectApplicationEntryFor(install_);
}

// The XDG base directory standard tells programs to ignore a relative path in these variables. The
// checks therefore start from user_.home with .local/share and .config, not from user_.data and
// user_.config.
TEST_F(FileManagerMenusTest, ARelativeDataOrConfigHomeFallsBackToTheDefaults) {
  FakeProgram("nemo");
  FakeProgram("caja");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  EXPECT_EQ(LinkTarget(user_.home + "/.local/share/nemo/scripts/ブランチウィック"), install_ + "/Branchwick");
  EXPECT_EQ(LinkTarget(user_.home + "/.config/caja/scripts/ブランチウィック"), install_ + "/Branchwick");
  EXPECT_TRUE(Exists(user_.home + "/.local/share/applications/branchwick.desktop"));
  // A relative value taken at its word would be resolved against the current folder, so the test
  // looks for a stray "relative" folder too.
  EXPECT_FALSE(Exists(user_.source + "/relative"));
}

TEST_F(FileManagerMenusTest, AnEntryOfOursIsReplacedByTheNextInstall) {
  for (const std::string& manager : kManagers) FakeProgram(manager);
  // The first install leaves links and entries under the very names the second one needs. Setup
  // has to recognise them as its own and point them at the new folder, where a foreign file of
  // that name makes it fail.
  EXPECT_EQ(Install(user_.tree / "first"), std::vector<std::string>{kInstalled});
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  ExpectEveryMenuFor(install_);
}

struct Foreign {
  std::string name;
  // "none" stands for cases that need no file manager, as the application entry and the icon are
  // installed anyway. FakeProgram still makes a program of that name, which changes nothing.
  std::string manager;
  std::string path;  // below the tree
};

// GoogleTest finds this by argument lookup and uses it to show the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const Foreign& c, std::ostream* os) { *os << c.name; }

class AForeignFileOfTheSameName : public FileManagerMenusTest, public testing::WithParamInterface<Foreign> {};

TEST_P(AForeignFileOfTheSameName, IsNeverOverwrittenAndTheShortcutFails) {
  FakeProgram(GetParam().manager);
  const std::string path = user_.tree / GetParam().path;
  // Drops the last part of the path to get the folder: "data/nemo/scripts/x" becomes
  // "data/nemo/scripts". The file has to be there before Setup runs.
  MakeFolderPath(path.substr(0, path.rfind('/')));
  user_.MakeFile(path, "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n");
  // One failed shortcut replaces the success message; the two are not shown together. The file
  // must then hold the same bytes as before, whatever kind of file Setup wanted at that path.
  EXPECT_EQ(Install(install_), std::vector<std::string>{kShortcutFailed});
  EXPECT_EQ(ReadWhole(path), "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AForeignFileOfTheSameName,
    testing::Values(
        Foreign{"ServiceMenu", "dolphin", "data/kio/servicemenus/branchwick-copy.desktop"},
        Foreign{"ThunarSendTo", "thunar", "data/Thunar/sendto/branchwick-create.desktop"},
        Foreign{"NemoScript", "nemo", "data/nemo/scripts/フォルダ構成コピー"},
        Foreign{"TemplateScript", "none", "sendto/フォルダ構成テンプレート"},
        Foreign{"CajaTemplateScript", "caja", "config/caja/scripts/フォルダ構成テンプレート"},
        Foreign{"TemplateServiceMenu", "dolphin", "data/kio/servicemenus/branchwick-create-template-window.desktop"},
        Foreign{"ThunarTemplateSendTo", "thunar", "data/Thunar/sendto/branchwick-create-template-window.desktop"},
        Foreign{"ApplicationEntry", "none", "data/applications/branchwick.desktop"},
        Foreign{"Icon", "none", "data/icons/hicolor/scalable/apps/branchwick.svg"}),
    [](const testing::TestParamInfo<Foreign>& info) { return info.param.name; });

TEST_F(FileManagerMenusTest, AQuotedPathStartsTheProgramItNames) {
  FakeProgram("dolphin");
  FakeProgram("thunar");
  // A "%" goes through a link of ours instead (exec_paths_test).
  const std::string odd = user_.tree / "a \"b\" $c `d` \\e/" + version::kInstallFolderName;
  EXPECT_EQ(Install(odd), std::vector<std::string>{kInstalled});
  const std::vector<std::string> picked = {"/x/a b", "/x/c"};
  EXPECT_EQ(Started(ServiceMenu(kPrograms[1]), "Desktop Action branchwick-copy", picked),
            (std::vector<std::string>{odd + "/Copy", "/x/a b", "/x/c"}));
  EXPECT_EQ(Started(ThunarEntry(kPrograms[2]), "Desktop Entry", picked),
            (std::vector<std::string>{odd + "/Create", "/x/a b", "/x/c"}));
  EXPECT_EQ(Started(ApplicationEntry(), "Desktop Entry", picked),
            (std::vector<std::string>{odd + "/Branchwick", "/x/a b"}));
  EXPECT_EQ(ValidatorErrors(ThunarEntry(kPrograms[2])), std::vector<std::string>{});
  EXPECT_EQ(ValidatorErrors(ApplicationEntry()), std::vector<std::string>{});
  const std::vector<std::string> inTemplateWindow = {"env", "BRANCHWICK_TEMPLATE_WINDOW=1", odd + "/Create", "/x/a b",
                                                     "/x/c"};
  EXPECT_EQ(Started(ServiceMenu(kPrograms[3]), "Desktop Action branchwick-create-template-window", picked),
            inTemplateWindow);
  EXPECT_EQ(Started(ThunarEntry(kPrograms[3]), "Desktop Entry", picked), inTemplateWindow);
  EXPECT_EQ(ValidatorErrors(ThunarEntry(kPrograms[3])), std::vector<std::string>{});
}

TEST_F(FileManagerMenusTest, UninstallRemovesExactlyOurEntriesInEveryMenu) {
  for (const std::string& manager : kManagers) FakeProgram(manager);
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  // The user's own entries beside ours stay.
  const std::vector<std::string> theirs = {ScriptsFolder("nemo") + "/their script",
                                           ScriptsFolder("caja") + "/their script",
                                           user_.data + "/kio/servicemenus/theirs.desktop",
                                           user_.data + "/Thunar/sendto/theirs.desktop",
                                           user_.data + "/applications/theirs.desktop",
                                           user_.sendTo + "/their script"};
  // Made after Setup, so each folder holds entries of both kinds when Uninstall runs. Uninstall
  // must therefore neither empty a folder nor remove it.
  for (const std::string& path : theirs) user_.MakeFile(path, "theirs", 0755);
  Uninstall(install_);
  for (const std::string& path : theirs) EXPECT_EQ(ReadWhole(path), "theirs") << path;
  for (const Program& p : kPrograms) {
    for (const std::string& path : {ScriptsFolder("nemo") + "/" + p.linkName, ScriptsFolder("caja") + "/" + p.linkName,
                                    user_.sendTo + "/" + p.linkName, ServiceMenu(p), ThunarEntry(p)}) {
      EXPECT_FALSE(Exists(path)) << path;
    }
  }
  EXPECT_FALSE(Exists(ApplicationEntry()));
  EXPECT_FALSE(Exists(Icon()));
  // The record goes too, since nothing it lists is left in the menus.
  EXPECT_FALSE(Exists(platform::RecordPath(install_)));
}

TEST_F(FileManagerMenusTest, WithTheShortcutBoxClearedNoMenuGetsAnyEntry) {
  for (const std::string& manager : kManagers) FakeProgram(manager);
  MakeFolderPath(install_);
  SetupState state;
  state.pathText = install_;
  state.shortcutChecked = false;
  platform::RecordingDialogs dialogs("Branchwick_Setup");
  platform::ShortcutLibrary library{std::string(VB5STKIT_DIR)};
  EXPECT_TRUE(setup_form::ClickOk(state, dialogs, library));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kInstalled});
  EXPECT_FALSE(Exists(user_.sendTo));
  EXPECT_FALSE(Exists(user_.config));
  EXPECT_TRUE(std::filesystem::is_empty(user_.data));
  EXPECT_FALSE(library.Loaded());
}

TEST_F(FileManagerMenusTest, AScriptOfTheUsersPutInPlaceOfTheTemplateEntryStaysAfterUninstall) {
  for (const std::string& manager : kManagers) FakeProgram(manager);
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  // Theirs starts the same program, but is not what Setup wrote.
  const std::string theirs = "#!/bin/sh\nexec '" + install_ + "/Create' \"$@\"\n";
  const std::vector<std::string> paths = {user_.sendTo + "/フォルダ構成テンプレート",
                                          ScriptsFolder("nemo") + "/フォルダ構成テンプレート",
                                          ScriptsFolder("caja") + "/フォルダ構成テンプレート"};
  for (const std::string& path : paths) user_.MakeFile(path, theirs, 0755);
  Uninstall(install_);
  for (const std::string& path : paths) EXPECT_EQ(ReadWhole(path), theirs) << path;
  EXPECT_FALSE(Exists(user_.sendTo + "/フォルダ構成貼り付け"));
  EXPECT_FALSE(Exists(ServiceMenu(kPrograms[3])));
}

TEST_F(FileManagerMenusTest, UninstallLeavesTheEntriesOfASecondInstall) {
  for (const std::string& manager : kManagers) FakeProgram(manager);
  const std::string second = user_.tree / "other/" + version::kInstallFolderName;
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  // Names in the menus do not depend on the install folder, so the second install takes over the
  // same paths. When the first is removed, a matching path is not enough: what stands there must
  // still lead to the folder being uninstalled.
  EXPECT_EQ(Install(second), std::vector<std::string>{kInstalled});
  Uninstall(install_);
  ExpectEveryMenuFor(second);
}

TEST_F(FileManagerMenusTest, OnlyTheShortcutBoxRemovesTheEntriesAndKeepsTheFiles) {
  FakeProgram("thunar");
  EXPECT_EQ(Install(install_), std::vector<std::string>{kInstalled});
  UninstallState state;
  // The shortcut box keeps its default, and the missing entries below show that it is set.
  state.removeFiles = false;
  platform::RecordingDialogs dialogs("Branchwick_Uninstall");
  uninstall_form::ClickOk(state, dialogs, install_);
  for (const Program& p : kPrograms) EXPECT_FALSE(Exists(ThunarEntry(p))) << p.fileName;
  EXPECT_FALSE(Exists(ApplicationEntry()));
  // The names in InstallFiles begin with a slash, so they are appended to the folder directly.
  for (const std::string& entry : install_lists::InstallFiles()) EXPECT_TRUE(Exists(install_ + entry)) << entry;
}

}  // namespace
