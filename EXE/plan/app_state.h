#pragma once

#include <array>
#include <string>

#include "plan_list.h"

// The operation BuildPlan runs.
enum PlanMode : int {
  ScanContents = 0,
  ScanWithRoot = 1,
  AppendNew = 2,
  InsertUnder = 3,
  RenameEntry = 4,
};

// Where a generated serial number goes.
enum SerialPosition : int {
  NumberFirst = 0,
  NumberLast = 1,
  NoNumber = 2,
};

// The controls of the main window that the logic reads and writes; the
// window binds its widgets to these.
struct MainForm {
  // txtPath(0) the source, txtPath(1) the destination.
  std::array<std::string, 2> txtPath = {"右のボタンからコピーしたいフォルダパスを選択　→",
                                        "右のボタンからコピー先のフォルダパスを選択　→"};
  // chkDir(0): the scan descends into deeper levels; chkDir(1): the source
  // folder itself becomes the top entry. Values 0 or 1.
  std::array<int, 2> chkDir = {1, 0};
  // The plan list shown as LstFolder.
  PlanList LstFolder;
};

// Branchwick's whole state, from start-up to the end of the run.
struct AppState {
  std::string selectedLeaf;
  std::string selectedParent;
  int selectedIndex = -1;
  int planMode = ScanContents;
  std::string sourcePath;
  std::string pendingName;
  int serialPosition = NumberFirst;
  std::string rootName;
  int serialCount = 0;
  std::string serialFormat;
  std::string lastSourceFolder;
  std::string lastDestinationFolder;

  MainForm form;
};
