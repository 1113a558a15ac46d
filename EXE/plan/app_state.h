#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "EXE/plan/plan_list.h"

// What the undo steps of a session share, in bytes; the oldest go first.
inline constexpr std::size_t kUndoBudgetBytes = std::size_t{256} << 20;

// The operation BuildPlan runs.
enum class PlanMode { ScanContents, ScanWithRoot, AppendNew, InsertUnder, RenameEntry };

// Where a generated serial number goes.
enum class SerialPosition { NumberFirst, NumberLast, NoNumber };

// The controls of the main window that the logic reads and writes; the
// window binds its widgets to these.
struct MainForm {
  // txtPath(0) the source, txtPath(1) the destination.
  std::array<std::string, 2> txtPath = {"右のボタンからコピーしたいフォルダパスを選択　→",
                                        "右のボタンからコピー先のフォルダパスを選択　→"};
  // chkDir(0): the scan descends into deeper levels; chkDir(1): the source
  // folder itself becomes the top entry.
  std::array<bool, 2> chkDir = {true, false};
  // The plan list shown as LstFolder.
  PlanList LstFolder;
};

// Branchwick's whole state, from start-up to the end of the run.
struct AppState {
  std::string selectedLeaf;
  std::string selectedParent;
  int selectedIndex = -1;
  PlanMode planMode = PlanMode::ScanContents;
  std::string sourcePath;
  std::string pendingName;
  SerialPosition serialPosition = SerialPosition::NumberFirst;
  std::string rootName;
  int serialCount = 0;
  std::string serialFormat;
  std::string lastSourceFolder;
  std::string lastDestinationFolder;
  // The folders the last creation run made before the user stopped it;
  // nothing when that run was not stopped.
  std::optional<std::size_t> foldersMadeBeforeStop;
  // The undo steps' budget: a command that replaces a plan too large for a
  // step within it asks first.
  std::size_t undoBudgetBytes = kUndoBudgetBytes;
  // The plan file the plan was opened from or last saved to; empty while it
  // has touched none.
  std::string planFile;
  // The plan changed after it was opened from or saved to planFile.
  bool planFileOutdated = false;

  MainForm form;
};
