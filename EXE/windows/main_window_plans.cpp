// The main window's plan files, templates, undo and the clipboard: menu items beside the
// original menus, each forwarding to one command.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "EXE/commands/plan_clipboard_commands.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/plan_templates.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/windows/main_window.h"
#include "EXE/windows/plan_list_view.h"
#include "EXE/windows/team_folders_dialog.h"
#include "EXE/windows/template_menu.h"
#include "platform/path_syntax.h"
#include "platform/qt/qt_text.h"

void MainWindow::BuildPlanMenus() {
  mf_Open = mf->addAction(QStringLiteral("開く(&O)..."));
  mf_Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mf_Save = mf->addAction(QStringLiteral("上書き保存(&S)"));
  mf_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mf_SaveAs = mf->addAction(QStringLiteral("名前を付けて保存(&A)..."));
  mf_SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  mf_Templates = mf->addMenu(QStringLiteral("テンプレート(&T)"));
  mf_Templates->setAccessibleName(QStringLiteral("テンプレート"));
  mf_SaveTemplate = new QAction(QStringLiteral("テンプレートとして保存(&M)..."), this);
  mf_TemplateFolder = new QAction(QStringLiteral("テンプレートフォルダを開く"), this);
  mf_TeamFolders = new QAction(QString::fromUtf8(branchwick_message::kTeamFoldersCommand), this);
  templateMenu_ = new TemplateMenu(
      mf_Templates, {mf_SaveTemplate, mf_TemplateFolder, mf_TeamFolders},
      [this](const std::string& path) {
        Run([&](platform::WorkProgress* progress) { commands::OpenTemplateFile(path, state_, dialogs_, progress); });
      },
      this);
  // The folders can change at any time: the submenu lists them as they are now.
  connect(mf_Templates, &QMenu::aboutToShow, templateMenu_, &TemplateMenu::Refresh);

  me = new QMenu(QStringLiteral("編集(&E)"), this);
  me->setAccessibleName(QStringLiteral("編集"));
  menuBar()->insertMenu(mh->menuAction(), me);
  me_Undo = me->addAction(QStringLiteral("元に戻す(&U)"));
  me_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  me_Redo = me->addAction(QStringLiteral("やり直し(&R)"));
  me_Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  ShowHistoryState();
  me->addSeparator();
  me_Copy = me->addAction(QStringLiteral("コピー(&C)"));
  me_Copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  me_Paste = me->addAction(QStringLiteral("貼り付け(&V)"));
  me_Paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  // A text box keeps its own Ctrl+C and Ctrl+V: Qt gives the focused box the keys first.
  mo->addSeparator();
  mo->addAction(me_Copy);
  mo->addAction(me_Paste);

  connect(mf_Open, &QAction::triggered, this, [this] {
    Run([&](platform::WorkProgress* progress) { commands::RunOpenCommand(state_, dialogs_, fileDialogs_, progress); });
  });
  connect(mf_Save, &QAction::triggered, this, [this] {
    Run(
        [&](platform::WorkProgress* progress) {
          commands::RunSaveCommand(state_, saveQuestions_, fileDialogs_, progress);
        },
        platform::WorkKind::Save);
  });
  connect(mf_SaveAs, &QAction::triggered, this, [this] {
    Run(
        [&](platform::WorkProgress* progress) {
          commands::RunSaveAsCommand(state_, saveQuestions_, fileDialogs_, progress);
        },
        platform::WorkKind::Save);
  });
  connect(mf_SaveTemplate, &QAction::triggered, this, [this] {
    Run(
        [&](platform::WorkProgress* progress) {
          commands::RunSaveTemplateCommand(state_, saveQuestions_, fileDialogs_, progress);
        },
        platform::WorkKind::Save);
  });
  connect(mf_TemplateFolder, &QAction::triggered, this, [this] {
    Run([&](platform::WorkProgress*) { commands::RunOpenTemplateFolderCommand(dialogs_, fileDialogs_); });
  });
  connect(mf_TeamFolders, &QAction::triggered, this,
          [this] { Run([&](platform::WorkProgress*) { ShowTeamFoldersDialog(); }); });
  connect(me_Copy, &QAction::triggered, this,
          [this] { Run([&](platform::WorkProgress*) { commands::RunCopyCommand(state_, clipboard_, dialogs_); }); });
  connect(me_Paste, &QAction::triggered, this, [this] {
    Run([&](platform::WorkProgress* progress) { commands::RunPasteCommand(state_, clipboard_, dialogs_, progress); },
        platform::WorkKind::Paste);
  });
  connect(me_Undo, &QAction::triggered, this, [this] { RunHistoryStep(true); });
  connect(me_Redo, &QAction::triggered, this, [this] { RunHistoryStep(false); });
}

void MainWindow::ShowTeamFoldersDialog() {
  TeamFoldersDialog dialog(this);
  if (dialog.exec() == QDialog::Accepted) templateMenu_->Refresh();
}

// Does not use Run, whose Begin and End would bracket the undo itself like one more command. It
// therefore repeats Run's busy check and both refreshes.
void MainWindow::RunHistoryStep(bool undo) {
  if (busy_) return;
  if (undo) {
    history_.Undo(state_);
  } else {
    history_.Redo(state_);
  }
  ShowState();
  ShowHistoryState();
}

// A disabled action ignores its shortcut as well, so the keys cannot ask for a step the history
// does not have. This holds only if it is called after each change to history_, as Run and
// RunHistoryStep do.
void MainWindow::ShowHistoryState() {
  me_Undo->setEnabled(history_.CanUndo());
  me_Redo->setEnabled(history_.CanRedo());
}

void MainWindow::ShowPlanFile() {
  namespace message = branchwick_message;
  const bool hasFile = !state_.planFile.empty();
  const bool outdated = hasFile && state_.planFileOutdated;
  const QString name = platform::ToDisplay(std::string(platform::LastComponent(state_.planFile)));
  const QString mark = outdated ? QString::fromUtf8(message::kUnsavedMark) : QString();
  const QFontMetrics metrics = lblPlanFile->fontMetrics();
  // A long name gives up its middle; the mark always shows.
  lblPlanFile->setText(
      hasFile ? metrics.elidedText(name, Qt::ElideMiddle, lblPlanFile->width() - metrics.horizontalAdvance(mark)) + mark
              : QString());
  lblPlanFile->setToolTip(hasFile ? platform::ToDisplay(state_.planFile) : QString());
  lblPlanFile->setAccessibleDescription(hasFile ? QString::fromUtf8(message::kPlanFileCaption) : QString());
  // Read out whole, with the mark in words, also as the plan takes the focus.
  const QString spoken =
      hasFile ? name + (outdated ? QString::fromUtf8(message::kUnsavedSpoken) : QString()) : QString();
  if (lblPlanFile->accessibleName() != spoken) lblPlanFile->setAccessibleName(spoken);
  if (LstFolder->accessibleDescription() != spoken) LstFolder->setAccessibleDescription(spoken);
}

SaveChanges MainWindow::AskSaveChanges(const std::string& question) { return saveQuestions_.AskSaveChanges(question); }
