#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EXE/commands/command_windows.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/app_state.h"

// Stands in for the windows: each dialog does what the test scripts for it.
class ScriptedWindows : public CommandWindows {
 public:
  std::function<void(SerialSession&)> serialDialog;
  std::function<void(RenameSession&)> renameDialog;
  bool serialShown = false;
  bool renameShown = false;
  // The old name the rename dialog was opened with.
  std::string renameOpenedWith;

  void ShowSerialDialog(SerialSession& session) override {
    serialShown = true;
    if (serialDialog) serialDialog(session);
  }
  void ShowRenameDialog(RenameSession& session) override {
    renameShown = true;
    renameOpenedWith = session.form.txtName;
    if (renameDialog) renameDialog(session);
  }
  void ShowVersionDialog() override {}
  // The questions before closing, and the answers scripted for them.
  std::vector<std::string> saveChangesAsked;
  std::deque<SaveChanges> saveChangesAnswers;
  SaveChanges AskSaveChanges(const std::string& question) override {
    saveChangesAsked.push_back(question);
    if (saveChangesAnswers.empty()) throw std::logic_error("unscripted question: " + question);
    const SaveChanges answer = saveChangesAnswers.front();
    saveChangesAnswers.pop_front();
    return answer;
  }
};

// A started state whose plan holds `entries`, with entry `selected` clicked.
inline AppState StateWithPlan(const std::vector<std::string>& entries, int selected = -1) {
  AppState state;
  commands::StartUp(state);
  state.form.LstFolder.AddSortedBatch(entries);
  if (selected >= 0) {
    state.form.LstFolder.Highlight(selected);
    state.selectedIndex = selected;
  }
  return state;
}

inline std::vector<std::string> Entries(const AppState& state) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < state.form.LstFolder.Count(); ++i) entries.push_back(state.form.LstFolder.TextAt(i));
  return entries;
}
