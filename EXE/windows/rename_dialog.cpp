#include "EXE/windows/rename_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

RenameDialog::RenameDialog(RenameSession& session, AppState& state, QWidget* owner)
    : FormDialog(owner, QStringLiteral("名前の変更"), true, 2940, 1455),
      session_(session),
      state_(state),
      dialogs_(QStringLiteral("Branchwick"), this) {
  QLabel* caption = form_layout::AddLabel(this, QStringLiteral("フォルダ名"), true, 180, 120, 1000, 240);
  txtName = form_layout::AddTextBox(this, QString(), 180, 450, 2445, 300);
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 780, 990, 825, 315);
  btnCancel = form_layout::AddButton(this, QStringLiteral("ｷｬﾝｾﾙ"), 1800, 990, 825, 315);
  platform::Caption(*caption, *txtName);
  FitToContent();
  ShowName();
  form_layout::SetTabOrder({txtName, btnOK, btnCancel});
  txtName->setFocus(Qt::OtherFocusReason);

  dialogs_.RegisterFocusTarget("txtName", txtName);
  // Typed text or text an assistive technology writes; not the dialog's own showing.
  connect(txtName, &QLineEdit::textChanged, this, [this] { typed_ = !showingName_; });
  // Enter in the name box is the OK button.
  connect(txtName, &QLineEdit::returnPressed, this, &RenameDialog::ClickOk);
  connect(btnOK, &QPushButton::clicked, this, &RenameDialog::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &RenameDialog::ClickCancel);
}

void RenameDialog::ClickOk() {
  // Only a changed text goes back: a name shown with replacement marks keeps its bytes.
  if (typed_) session_.form.txtName = platform::FromDisplay(txtName->text());
  const bool closes = commands::ClickRenameOk(session_, state_, dialogs_);
  ShowName();
  if (closes) accept();
}

void RenameDialog::ShowName() {
  const QString shown = platform::ToDisplay(session_.form.txtName);
  if (txtName->text() == shown) return;
  showingName_ = true;
  platform::ShowText(*txtName, shown);
  showingName_ = false;
  typed_ = false;
}

void RenameDialog::ClickCancel() {
  commands::ClickRenameCancel(session_, state_);
  reject();
}
