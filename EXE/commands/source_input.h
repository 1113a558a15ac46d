#pragma once

#include <string>
#include <vector>

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace commands {

// What a source scan changes, kept from before it, so that a scan the user
// stops leaves the plan, the source box and the scan's state as they were:
// a plan on screen is always a whole scan.
class SourceBeforeScan {
 public:
  explicit SourceBeforeScan(AppState& state);
  // Takes the plan out, for a load that empties it before the scan.
  void TakePlan();
  // After BuildPlan refused the scan: puts everything back when it was stopped.
  void PutBackIfStopped(platform::WorkProgress* progress);

 private:
  AppState& state_;
  std::string sourceBox_;
  std::string sourcePath_;
  std::string rootName_;
  PlanMode planMode_;
  PlanList::Contents plan_;
  bool planTaken_ = false;
};

// A path from the command line or a drop: checks that it is a folder, empties
// the plan, shows it in txtPath(0), takes planMode from chkDir(1) and builds
// the plan. The empty text does nothing. A plan too large to undo is
// replaced only when the user says so.
void LoadSourceFolder(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                      platform::WorkProgress* progress = nullptr);

// The start-up routine's part of the state: nothing selected. The caller then
// shows the main window.
void StartUp(AppState& state);

// The two ways a source folder arrives without the browser.

// The load of the main window, before it shows: the arguments as one path,
// expanded to its long form and loaded; no arguments do nothing. A plan
// file (*.bwplan) opens as a plan; any other file is no folder.
void LoadCommandLine(int argc, const char* const* argv, AppState& state, platform::UserDialogs& dialogs,
                     platform::WorkProgress* progress = nullptr);

// A drop on the plan list, given the local files the data lists (none when it
// is not a file list): the first one, in its long form, is loaded, the rest
// ignored; a plan file (*.bwplan) opens as a plan, any other file is no folder.
void DropOnPlanList(const std::vector<std::string>& localFiles, AppState& state, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress = nullptr);

}  // namespace commands
