#include "EXE/windows/team_folders_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "EXE/plan/branchwick_messages.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

namespace message = branchwick_message;

TeamFoldersDialog::TeamFoldersDialog(QWidget* owner)
    : FormDialog(owner, QString::fromUtf8(message::kTeamFoldersTitle), true, 5760, 3420),
      session_(commands::OpenTeamFolderSession()),
      dialogs_(QStringLiteral("Branchwick"), this) {
  lblFolders = form_layout::AddLabel(this, QString::fromUtf8(message::kTeamFoldersLabel), true, 180, 120, 3600, 240,
                                     "lblFolders");
  lstFolders = new QListWidget(this);
  lstFolders->setObjectName(QStringLiteral("lstFolders"));
  lstFolders->setSelectionMode(QAbstractItemView::SingleSelection);
  lstFolders->setTextElideMode(Qt::ElideMiddle);
  platform::PlaceInTwips(*lstFolders, 180, 420, 5400, 1800);
  btnAdd =
      form_layout::AddButton(this, QString::fromUtf8(message::kAddTeamFolderButton), 180, 2340, 1200, 345, "btnAdd");
  btnRemove = form_layout::AddButton(this, QString::fromUtf8(message::kRemoveTeamFolderButton), 1500, 2340, 1200, 345,
                                     "btnRemove");
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 3060, 2880, 1200, 375, "btnOK");
  btnCancel =
      form_layout::AddButton(this, QString::fromUtf8(message::kCancelButton), 4380, 2880, 1200, 375, "btnCancel");
  platform::Caption(*lblFolders, *lstFolders);
  btnAdd->setAccessibleName(QString::fromUtf8(message::kAddTeamFolderName));
  btnRemove->setAccessibleName(QString::fromUtf8(message::kRemoveTeamFolderName));
  FitToContent();
  ShowSession();
  form_layout::SetTabOrder({lstFolders, btnAdd, btnRemove, btnOK, btnCancel});
  lstFolders->setFocus(Qt::OtherFocusReason);
  // Delete in the list is 削除, as in the plan list.
  lstFolders->installEventFilter(this);

  connect(lstFolders, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_) return;
    session_.selected = row;
    btnRemove->setEnabled(row >= 0);
  });
  connect(btnAdd, &QPushButton::clicked, this, &TeamFoldersDialog::ClickAdd);
  connect(btnRemove, &QPushButton::clicked, this, &TeamFoldersDialog::ClickRemove);
  connect(btnOK, &QPushButton::clicked, this, &TeamFoldersDialog::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TeamFoldersDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstFolders && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    ClickRemove();
    return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void TeamFoldersDialog::ClickAdd() {
  commands::AddTeamFolder(session_, dialogs_);
  ShowSession();
}

void TeamFoldersDialog::ClickRemove() {
  commands::RemoveTeamFolder(session_);
  ShowSession();
  // The button just pressed may have gone grey: the list keeps the keyboard.
  if (!btnRemove->isEnabled() && btnRemove->hasFocus()) lstFolders->setFocus(Qt::OtherFocusReason);
}

void TeamFoldersDialog::ClickOk() {
  if (commands::SaveTeamFolderSession(session_, dialogs_)) accept();
}

void TeamFoldersDialog::ShowSession() {
  showing_ = true;
  lstFolders->clear();
  for (const std::string& folder : session_.folders) {
    auto* item = new QListWidgetItem(platform::ToDisplay(folder), lstFolders);
    item->setToolTip(platform::ToDisplay(folder));
  }
  lstFolders->setCurrentRow(session_.selected);
  showing_ = false;
  btnRemove->setEnabled(session_.selected >= 0);
}
