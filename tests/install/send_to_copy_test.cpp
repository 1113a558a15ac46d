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

#include "file_system.h"
#include "install_tree.h"
#include "recording_dialogs.h"
#include "setup_form.h"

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

TEST(SendToCopy, TheInstalledCopyStartedThroughItsLinkFillsTheClipboard) {
  if (!platform::IsPlainFile(kDistCopy)) GTEST_SKIP() << "Copy is not built into " << BRANCHWICK_DIST_DIR;
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display: run under scripts/xvfb.sh";
  InstallTree user;
  ASSERT_TRUE(platform::CopyFileKeepingMode(kDistCopy, user.source + "/Copy"));
  const std::string install = user.tree / "apps/Branchwick_112";
  MakeFolderPath(install);
  SetupState state;
  state.pathText = install;
  platform::RecordingDialogs dialogs("Branchwick_Setup");
  platform::ShortcutLibrary library{std::string(VB5STKIT_DIR)};
  ASSERT_TRUE(setup_form::okClicked(state, dialogs, library));

  user.tree.MakeFolders({"work/a", "work/b"});
  // GNOME Files starts a script in the current folder with relative names.
  ChangeDirectory(user.tree / "work");
  const auto exit = RunAndWait(user.sendTo + "/フォルダ構成コピー", {"a", "b"});
  ASSERT_TRUE(exit) << "Copy did not end by itself";
  EXPECT_EQ(*exit, 0);
  EXPECT_EQ(ClipboardText(), FolderListText({user.tree / "work/a", user.tree / "work/b"}));
}

}  // namespace
