#include "rename_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "qt_text.h"

RenameDialog::RenameDialog(RenameSession& session, AppState& state, QWidget* owner)
    : FormDialog(owner, QStringLiteral("名前の変更"), true, 2940, 1455),
      session_(session),
      state_(state),
      dialogs_(QStringLiteral("Branchwick"), this) {
  form_layout::AddLabel(this, QStringLiteral("フォルダ名"), true, 180, 120, 1000, 240);
  txtName = form_layout::AddTextBox(this, platform::ToDisplay(session.form.txtName), 180, 450, 2445, 300);
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 780, 990, 825, 315);
  btnCancel = form_layout::AddButton(this, QStringLiteral("ｷｬﾝｾﾙ"), 1800, 990, 825, 315);
  setTabOrder(txtName, btnOK);
  setTabOrder(btnOK, btnCancel);
  txtName->setFocus(Qt::OtherFocusReason);

  dialogs_.RegisterFocusTarget("txtName", txtName);
  // Enter in the name box is the OK button.
  connect(txtName, &QLineEdit::returnPressed, this, &RenameDialog::ClickOk);
  connect(btnOK, &QPushButton::clicked, this, &RenameDialog::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &RenameDialog::ClickCancel);
}

void RenameDialog::ClickOk() {
  // Typed text only: a name shown with replacement marks keeps its bytes.
  if (txtName->isModified()) session_.form.txtName = platform::FromDisplay(txtName->text());
  const bool closes = ClickRenameOk(session_, state_, dialogs_);
  txtName->setText(platform::ToDisplay(session_.form.txtName));
  if (closes) accept();
}

void RenameDialog::ClickCancel() {
  ClickRenameCancel(session_, state_);
  reject();
}
