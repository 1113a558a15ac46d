#pragma once

#include <QMainWindow>
#include <array>
#include <chrono>
#include <functional>

#include "EXE/commands/command_windows.h"
#include "EXE/commands/list_commands.h"
#include "EXE/plan/app_state.h"
#include "EXE/plan/plan_history.h"
#include "EXE/windows/save_questions.h"
#include "platform/clipboard/holding_clipboard.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/word_dialog.h"
#include "platform/work_progress.h"
#include "shared/names/remembered_answers.h"

class PlanListView;
class PlanModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TemplateMenu;

// Form1, Branchwick's main window: the source, the destination and the plan.
// Every event goes to one command of the logic; the window then shows the
// state the command left.
class MainWindow : public QMainWindow, public CommandWindows {
 public:
  explicit MainWindow(AppState& state);

  // The load handler: the command line, before the window is shown.
  void Load(int argc, const char* const* argv);

  void ShowSerialDialog(SerialSession& session) override;
  void ShowRenameDialog(RenameSession& session) override;
  void ShowVersionDialog() override;
  SaveChanges AskSaveChanges(const std::string& question) override;

  std::array<QLineEdit*, 2> txtPath;
  std::array<QCheckBox*, 2> chkDir;
  std::array<QPushButton*, 2> btnDlg;
  PlanListView* LstFolder;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QMenu* mf;
  QMenu* mh;
  // The popup of the plan list; not in the menu bar.
  QMenu* mo;
  QAction* mf_New;
  // Beside OK: the same run, entering the planned folders that exist already.
  QAction* mf_FillIn;
  QAction* mh_Version;
  QAction* mo_Add;
  QAction* mo_Del;
  QAction* mo_Name;
  // The day the fields of the names are filled with; tests set their own.
  std::function<std::chrono::year_month_day()> today = platform::Today;

  // Plan files, templates and undo, beside the menus above
  // (main_window_plans.cpp).
  QAction* mf_Open;
  QAction* mf_Save;
  QAction* mf_SaveAs;
  QMenu* mf_Templates;
  QAction* mf_SaveTemplate;
  QAction* mf_TemplateFolder;
  QAction* mf_TeamFolders;
  // 編集, between フォルダ and ヘルプ; further items go after these.
  QMenu* me;
  QAction* me_Undo;
  QAction* me_Redo;
  // Also in the popup, after its own items.
  QAction* me_Copy;
  QAction* me_Paste;
  // Beside the buttons: the plan's file and whether it holds every change.
  QLabel* lblPlanFile;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls(QWidget* client);
  void BuildMenus();
  void BuildPlanMenus();
  // The team template folders' dialog; the menu lists them again after it.
  void ShowTeamFoldersDialog();
  void RunHistoryStep(bool undo);
  void ShowHistoryState();
  void ShowPlanFile();
  void ConnectEvents();
  // Runs one command unless another is still at work, then shows its state.
  void Run(const std::function<void(platform::WorkProgress*)>& command,
           platform::WorkKind kind = platform::WorkKind::Scan);
  void ShowState();
  void HighlightChanged();
  void RestoreHighlight();
  // The popup at globalPos, if the button may open it.
  void OpenPopup(MouseButton button, QPoint globalPos);

  AppState& state_;
  platform::QtDialogs dialogs_;
  platform::QtWordPrompt wordPrompt_;
  // The answers of 名前の入力 given last, which start its boxes the next time.
  remembered_answers::StateFileMemory answerMemory_;
  PlanModel* model_;
  platform::QtFileDialogs fileDialogs_;
  // What the save commands ask through.
  SaveQuestions saveQuestions_;
  // A copied plan outlives the window: a holder process keeps it.
  platform::HoldingClipboard clipboard_;
  PlanHistory history_;
  bool busy_ = false;
  bool restoringHighlight_ = false;
  bool showingState_ = false;
  TemplateMenu* templateMenu_ = nullptr;
};
