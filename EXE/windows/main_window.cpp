#include "EXE/windows/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "EXE/commands/folder_browse.h"
#include "EXE/commands/list_commands.h"
#include "EXE/commands/ok_button.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/replacing_plan.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/windows/plan_list_view.h"
#include "EXE/windows/plan_model.h"
#include "EXE/windows/rename_dialog.h"
#include "EXE/windows/serial_dialog.h"
#include "EXE/windows/version_dialog.h"
#include "platform/login_name.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/work_window.h"

MainWindow::MainWindow(AppState& state)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint),
      state_(state),
      dialogs_(QStringLiteral("Branchwick"), this),
      wordPrompt_(this, QStringLiteral("Branchwick")),
      fileDialogs_(this),
      saveQuestions_(dialogs_, this, [this] { ShowState(); }),
      history_(state.undoBudgetBytes) {
  setWindowTitle(QStringLiteral("Branchwick"));
  setFont(platform::LabelFont());
  auto* client = new QWidget(this);
  setCentralWidget(client);
  BuildControls(client);
  platform::FitToContent(*client, 5580, 4935);
  BuildMenus();
  BuildPlanMenus();
  setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
  form_layout::FitHeightToScreen(*this, *client, *LstFolder);
  // Already in place for the load's messages, which come before the window shows.
  form_layout::CentreOnScreen(*this);
  dialogs_.RegisterFocusTarget("txtPath(0)", txtPath[0]);
  dialogs_.RegisterFocusTarget("txtPath(1)", txtPath[1]);
  // What a command has done so far is on screen when its message appears.
  dialogs_.SetBeforeBox(this, [this] { ShowState(); });
  ConnectEvents();
  ShowState();
}

void MainWindow::BuildControls(QWidget* client) {
  using form_layout::AddButton;
  using form_layout::AddCheckBox;
  using form_layout::AddLabel;
  using form_layout::AddTextBox;
  // Larger than the client area, so its border stays out of sight.
  QGroupBox* frame1 = form_layout::AddFrame(client, QString(), -45, -90, 5910, 5055);
  QLabel* sourceCaption = AddLabel(frame1, QStringLiteral("コピー元フォルダパス"), true, 225, 270, 2220, 240);
  QLabel* destinationCaption = AddLabel(frame1, QStringLiteral("コピー先フォルダパス"), true, 225, 1305, 2370, 240);
  QLabel* planCaption = AddLabel(frame1, QStringLiteral("以下のフォルダを作成します"), false, 225, 2070, 3840, 240);

  txtPath[0] = AddTextBox(client, QString(), 180, 495, 4455, 270);
  chkDir[0] = AddCheckBox(client, QStringLiteral("ｻﾌﾞﾃﾞｨﾚｸﾄﾘを含める"), 180, 880, 1995, 195);
  chkDir[0]->setChecked(true);
  chkDir[1] = AddCheckBox(client, QStringLiteral("指定するﾌｫﾙﾀﾞごとｺﾋﾟｰする"), 2220, 880, 2595, 195);
  btnDlg[0] = AddButton(client, QStringLiteral("..."), 4815, 495, 420, 285);
  txtPath[1] = AddTextBox(client, QString(), 180, 1485, 4455, 270);
  btnDlg[1] = AddButton(client, QStringLiteral("..."), 4815, 1485, 420, 285);
  LstFolder = new PlanListView(client);
  platform::PlaceInTwips(*LstFolder, 180, 2295, 5220, 1860);
  model_ = new PlanModel(state_.form.LstFolder, this);
  LstFolder->setModel(model_);
  // Any change leaves the plan's file behind until it is saved again.
  model_->changed = [this] { state_.planFileOutdated = true; };
  btnOK = AddButton(client, QStringLiteral("OK"), 2565, 4455, 1275, 375);
  btnCancel = AddButton(client, QStringLiteral("閉じる"), 4095, 4455, 1275, 375);
  lblPlanFile = AddLabel(client, QString(), false, 180, 4455, 2250, 375);
  platform::Caption(*sourceCaption, *txtPath[0]);
  platform::Caption(*destinationCaption, *txtPath[1]);
  platform::Caption(*planCaption, *LstFolder);
  btnDlg[0]->setAccessibleName(QStringLiteral("コピー元フォルダを選択"));
  btnDlg[1]->setAccessibleName(QStringLiteral("コピー先フォルダを選択"));

  form_layout::SetTabOrder(
      {txtPath[0], chkDir[0], chkDir[1], btnDlg[0], txtPath[1], btnDlg[1], LstFolder, btnOK, btnCancel});
  txtPath[0]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::BuildMenus() {
  mf = menuBar()->addMenu(QStringLiteral("フォルダ(&F)"));
  mf->setAccessibleName(QStringLiteral("フォルダ"));
  mf_New = mf->addAction(QStringLiteral("新規作成(&W)"));
  mf_FillIn = mf->addAction(QString::fromUtf8(branchwick_message::kFillInCommand));
  mh = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  mh->setAccessibleName(QStringLiteral("ヘルプ"));
  mh_Version = mh->addAction(QStringLiteral("バージョン情報(&A)"));
  mo = new QMenu(QStringLiteral("OP"), this);
  mo_Add = mo->addAction(QStringLiteral("挿入"));
  mo_Del = mo->addAction(QStringLiteral("削除"));
  mo_Name = mo->addAction(QStringLiteral("名前の変更"));
}

void MainWindow::ConnectEvents() {
  for (int i = 0; i < 2; ++i) {
    // Text typed or written by an assistive technology goes back; the window's own
    // showing does not, so a path shown with replacement marks keeps its bytes.
    connect(txtPath[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
      if (!showingState_) state_.form.txtPath[i] = platform::FromDisplay(text);
    });
    connect(chkDir[i], &QCheckBox::toggled, this, [this, i](bool checked) { state_.form.chkDir[i] = checked; });
    connect(btnDlg[i], &QPushButton::clicked, this, [this, i] {
      Run([&](platform::WorkProgress* progress) { commands::BrowseForFolder(i, state_, dialogs_, progress); });
    });
  }
  connect(btnOK, &QPushButton::clicked, this, [this] {
    Run(
        [&](platform::WorkProgress* progress) {
          commands::ClickOkButton(
              state_, dialogs_,
              {.today = today(), .prompt = wordPrompt_, .userName = platform::LoginName(), .memory = &answerMemory_},
              progress);
        },
        platform::WorkKind::Creation);
  });
  connect(mf_FillIn, &QAction::triggered, this, [this] {
    Run(
        [&](platform::WorkProgress* progress) {
          commands::RunFillInCommand(
              state_, dialogs_,
              {.today = today(), .prompt = wordPrompt_, .userName = platform::LoginName(), .memory = &answerMemory_},
              progress);
        },
        platform::WorkKind::Creation);
  });
  connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
  connect(mf_New, &QAction::triggered, this, [this] {
    Run([&](platform::WorkProgress* progress) { commands::RunNewCommand(state_, dialogs_, *this, progress); });
  });
  connect(mh_Version, &QAction::triggered, this,
          [this] { Run([&](platform::WorkProgress*) { ShowVersionDialog(); }); });
  connect(mo_Add, &QAction::triggered, this, [this] {
    Run([&](platform::WorkProgress* progress) { commands::RunInsertCommand(state_, dialogs_, *this, progress); });
  });
  connect(mo_Del, &QAction::triggered, this,
          [this] { Run([&](platform::WorkProgress*) { commands::RunDeleteCommand(state_); }); });
  connect(mo_Name, &QAction::triggered, this,
          [this] { Run([&](platform::WorkProgress*) { commands::RunRenameCommand(state_, dialogs_, *this); }); });

  connect(LstFolder->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::HighlightChanged);
  connect(model_, &QAbstractItemModel::modelReset, this, &MainWindow::RestoreHighlight);
  LstFolder->keyPressed = [this](ListKey key) {
    bool ran = false;
    Run([&](platform::WorkProgress* progress) {
      ran = commands::PressPlanListKey(key, state_, dialogs_, *this, progress);
    });
    return ran;
  };
  LstFolder->mouseReleased = [this](MouseButton button, QPoint globalPos) { OpenPopup(button, globalPos); };
  // The menu keys ask as the right button does, with the menu at the selected entry.
  LstFolder->menuKeyPressed = [this](QPoint globalPos) { OpenPopup(MouseButton::Right, globalPos); };
  LstFolder->mouseMoved = [this] { LstFolder->SetPlainToolTip(commands::PlanListTooltip(state_)); };
  LstFolder->dropped = [this](const std::vector<std::string>& files) {
    Run([&](platform::WorkProgress* progress) { commands::DropOnPlanList(files, state_, dialogs_, progress); });
  };
}

void MainWindow::Load(int argc, const char* const* argv) {
  Run([&](platform::WorkProgress* progress) { commands::LoadCommandLine(argc, argv, state_, dialogs_, progress); });
}

void MainWindow::ShowSerialDialog(SerialSession& session) {
  SerialDialog dialog(session, state_, this);
  dialog.exec();
  // New replaces the plan: one too large to undo goes only when the user says so.
  if (session.accepted && state_.planMode == PlanMode::AppendNew && !commands::MayReplacePlan(state_, dialogs_)) {
    state_.planMode = PlanMode::ScanContents;
    session.accepted = false;
  }
}

void MainWindow::ShowRenameDialog(RenameSession& session) {
  RenameDialog dialog(session, state_, this);
  dialog.exec();
}

// Reached from the help menu through Run, so busy_ stays set and the main window refuses to close
// while the dialog is open.
void MainWindow::ShowVersionDialog() {
  VersionDialog dialog(this);
  dialog.exec();
}

void MainWindow::Run(const std::function<void(platform::WorkProgress*)>& command, platform::WorkKind kind) {
  if (busy_) return;
  busy_ = true;
  {
    platform::WorkWindow work(QStringLiteral("Branchwick"), kind, this, dialogs_);
    history_.Begin(state_);
    command(&work);
    history_.End(state_);
  }
  busy_ = false;
  ShowState();
  ShowHistoryState();
}

void MainWindow::ShowState() {
  showingState_ = true;
  for (int i = 0; i < 2; ++i) {
    const QString text = platform::ToDisplay(state_.form.txtPath[i]);
    if (txtPath[i]->text() != text) platform::ShowText(*txtPath[i], text);
    chkDir[i]->setChecked(state_.form.chkDir[i]);
  }
  ShowPlanFile();
  showingState_ = false;
}

void MainWindow::HighlightChanged() {
  // Skips the selection made by RestoreHighlight, which would otherwise count as a click on the
  // list.
  if (restoringHighlight_) return;
  const QModelIndexList rows = LstFolder->selectionModel()->selectedRows();
  // The list allows a single selection, so the first row is the only one. Selecting the third
  // entry gives 2, and an empty selection gives -1. The index is stored before ClickPlanList runs,
  // so that command finds the new highlight in the state.
  state_.form.LstFolder.Highlight(rows.isEmpty() ? -1 : rows.front().row());
  commands::ClickPlanList(state_);
}

void MainWindow::RestoreHighlight() {
  // A reset clears the view's selection; the plan still knows its highlight.
  const int highlighted = state_.form.LstFolder.HighlightedIndex();
  // The index may be negative for no highlight, or lie past the end of a shortened list: with 5
  // rows, 4 is the last one restored and 5 is passed over.
  if (highlighted < 0 || highlighted >= model_->rowCount()) return;
  restoringHighlight_ = true;
  const QModelIndex index = model_->index(highlighted);
  LstFolder->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  LstFolder->scrollTo(index);
  restoringHighlight_ = false;
}

// Deliberately outside Run: exec blocks until the menu closes, and the chosen item calls Run from
// within it. With busy_ already set, that command would be dropped.
void MainWindow::OpenPopup(MouseButton button, QPoint globalPos) {
  if (busy_ || !commands::OpensPlanPopup(state_, button)) return;
  mo->exec(globalPos);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  bool mayClose = true;
  Run(
      [&](platform::WorkProgress* progress) {
        mayClose = commands::MayClosePlan(state_, saveQuestions_, fileDialogs_, *this, progress);
      },
      platform::WorkKind::Save);
  if (!mayClose) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  form_layout::CentreOnScreen(*this);
}
