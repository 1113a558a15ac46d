/*
 * Drives Setup and Uninstall through the OK handlers of their forms with recorded dialogs, and
 * hands back the messages shown. A test makes its programs first, runs Setup, then Uninstall on
 * the same folder, and can compare tree snapshots taken around a run.
 */
#include "tests/install/install_runs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Install/setup_form.h"
#include "Uninstall/uninstall_form.h"
#include "Uninstall/uninstall_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/install_tree.h"

std::vector<std::string> RunSetup(const std::string& folder, std::deque<platform::Answer> answers) {
  // With answers given, the folder stays missing so that Setup asks its question.
  if (answers.empty()) MakeFolderPath(folder);
  SetupState state;
  state.pathText = folder;
  platform::RecordingDialogs dialogs("Branchwick_Setup");
  dialogs.answers = std::move(answers);
  platform::ShortcutLibrary library{std::string(VB5STKIT_DIR)};
  setup_form::ClickOk(state, dialogs, library);
  return dialogs.Messages();
}

std::vector<std::string> RunUninstall(const std::string& folder) {
  UninstallState state;
  platform::RecordingDialogs dialogs("Branchwick_Uninstall");
  uninstall_form::ClickOk(state, dialogs, folder);
  return dialogs.Messages();
}

std::string UninstalledMessage() {
  return uninstall_message::kUninstalled + std::string("\r\n") + uninstall_message::kRemoveUninstallToo;
}

void FakeProgram(const std::string& folder, const std::string& name) {
  MakeFolderPath(folder);
  const std::string path = folder + "/" + name;
  std::ofstream(path) << "#!/bin/sh\n";
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0) << path;
}

std::vector<std::string> TreeSnapshot(const std::string& top) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
    std::string line = entry.path().string().substr(top.size());
    // Asked first because is_directory follows links and would list a link to a folder as a
    // folder.
    if (entry.is_symlink()) {
      line += " -> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      line += "/";
    }
    entries.push_back(line);
  }
  // Directory iteration has no fixed order; sorting makes two snapshots comparable.
  std::sort(entries.begin(), entries.end());
  return entries;
}
