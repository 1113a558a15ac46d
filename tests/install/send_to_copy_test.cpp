// The installed Copy, started through its Send To link the way GNOME Files
// starts a script, puts the selected folders on the clipboard.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Install/setup_form.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/version.h"
#include "tests/install/desktop_entry.h"
#include "tests/install/local_files_exec.h"
#include "tests/support/install_tree.h"

extern char** environ;

namespace {

const std::string kDistCopy = std::string(BRANCHWICK_DIST_DIR) + "/Copy";

std::optional<int> RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  // A message box would wait for a click that never comes; do not hang on it.
  int status = 0;
  for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (waited == 600) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
}

std::string ClipboardText() {
  std::string text;
  if (FILE* reader = ::popen("xclip -o -selection clipboard", "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, reader)) > 0;) text.append(buffer, got);
    ::pclose(reader);
  }
  return text;
}

std::string FolderListText(const std::vector<std::string>& paths) {
  std::string text;
  for (std::string path : paths) {
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    text += path + "/";
  }
  return text;
}

// Installs the built Copy with every file manager present; false with the
// reason when the test cannot run here.
std::optional<std::string> InstallBuiltCopy(const InstallTree& user, std::string& install) {
  if (!platform::IsPlainFile(kDistCopy)) return "Copy is not built into " + std::string(BRANCHWICK_DIST_DIR);
  if (std::getenv("DISPLAY") == nullptr) return "no X display: run under scripts/xvfb.sh";
  const std::string bin = user.tree / "bin";
  MakeFolderPath(bin);
  for (const char* manager : {"nemo", "caja", "dolphin", "thunar"})
    user.MakeFile(bin + "/" + manager, "#!/bin/sh\n", 0755);
  ::setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
  EXPECT_TRUE(platform::DeleteFile(user.source + "/Copy"));
  EXPECT_TRUE(platform::CopyFileKeepingMode(kDistCopy, user.source + "/Copy"));
  install = user.tree / "apps/" + version::kInstallFolderName;
  MakeFolderPath(install);
  SetupState state;
  state.pathText = install;
  platform::RecordingDialogs dialogs("Branchwick_Setup");
  platform::ShortcutLibrary library{std::string(VB5STKIT_DIR)};
  EXPECT_TRUE(setup_form::ClickOk(state, dialogs, library));
  return std::nullopt;
}

TEST(SendToCopy, TheInstalledCopyStartedThroughItsLinkFillsTheClipboard) {
  InstallTree user;
  std::string install;
  if (const auto reason = InstallBuiltCopy(user, install)) GTEST_SKIP() << *reason;

  user.tree.MakeFolders({"work/a", "work/b"});
  // GNOME Files starts a script in the current folder with relative names.
  ChangeDirectory(user.tree / "work");
  const auto exit = RunAndWait(user.sendTo + "/フォルダ構成コピー", {"a", "b"});
  ASSERT_TRUE(exit) << "Copy did not end by itself";
  EXPECT_EQ(*exit, 0);
  EXPECT_EQ(ClipboardText(), FolderListText({user.tree / "work/a", user.tree / "work/b"}));
}

// How each file manager starts the Copy entry: through a link in its
// scripts folder, or by the Exec line of its desktop entry.
struct Start {
  std::string name;
  std::string scriptsFolder;          // relative to the tree; empty: a desktop entry
  std::string entry;                  // the desktop entry below the tree
  std::string group;                  // that holds its Exec line
  std::vector<std::string> handed;    // what the file manager hands over, below work/
  std::vector<std::string> expected;  // the folders on the clipboard, below work/ (as work/ + name)
};

void PrintTo(const Start& c, std::ostream* os) { *os << c.name; }

class EveryFileManager : public testing::TestWithParam<Start> {};

TEST_P(EveryFileManager, StartsTheInstalledCopyThatFillsTheClipboard) {
  const Start& c = GetParam();
  InstallTree user;
  std::string install;
  if (const auto reason = InstallBuiltCopy(user, install)) GTEST_SKIP() << *reason;
  user.tree.MakeFolders({"work/a", "work/b c"});
  const std::string work = user.tree / "work";
  std::vector<std::string> expected;
  for (const std::string& name : c.expected) expected.push_back(work + "/" + name);

  std::optional<int> exit;
  if (!c.scriptsFolder.empty()) {
    // A script: relative names, started in the current folder.
    ChangeDirectory(work);
    exit = RunAndWait(user.tree / c.scriptsFolder + "/フォルダ構成コピー", c.handed);
  } else {
    // An entry: absolute paths, wherever the file manager itself runs.
    ChangeDirectory(user.home);
    std::vector<std::string> files;
    for (const std::string& name : c.handed) files.push_back(work + "/" + name);
    const auto text = ReadWhole(user.tree / c.entry);
    ASSERT_TRUE(text) << c.entry;
    const auto exec = DesktopValue(*text, c.group, "Exec");
    ASSERT_TRUE(exec) << c.entry;
    const std::vector<std::string> argv = ExpandExecOnLocalFiles(*exec, files);
    ASSERT_FALSE(argv.empty());
    exit = RunAndWait(argv.front(), std::vector<std::string>(argv.begin() + 1, argv.end()));
  }
  ASSERT_TRUE(exit) << "Copy did not end by itself";
  EXPECT_EQ(*exit, 0);
  EXPECT_EQ(ClipboardText(), FolderListText(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EveryFileManager,
    testing::Values(
        Start{"GnomeFiles", "sendto", "", "", {"a", "b c"}, {"a", "b c"}},
        Start{"Nemo", "data/nemo/scripts", "", "", {"a", "b c"}, {"a", "b c"}},
        Start{"Caja", "config/caja/scripts", "", "", {"a", "b c"}, {"a", "b c"}},
        Start{"DolphinSelection",
              "",
              "data/kio/servicemenus/branchwick-copy.desktop",
              "Desktop Action branchwick-copy",
              {"a", "b c"},
              {"a", "b c"}},
        // On empty space Dolphin hands the current folder with a trailing
        // "/"; the text keeps a final separator where the item had one.
        Start{"DolphinEmptySpace",
              "",
              "data/kio/servicemenus/branchwick-copy.desktop",
              "Desktop Action branchwick-copy",
              {""},
              {""}},
        Start{"Thunar", "", "data/Thunar/sendto/branchwick-copy.desktop", "Desktop Entry", {"a", "b c"}, {"a", "b c"}}),
    [](const testing::TestParamInfo<Start>& info) { return info.param.name; });

}  // namespace
