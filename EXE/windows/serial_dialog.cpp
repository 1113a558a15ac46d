/*
 * Builds the form for a run of folder names and passes its contents to the command functions. The
 * controls are placed and fitted to their content before the spinner is added, because the spinner
 * measures the count box and takes its width from it. OK gathers the widgets into the session's
 * form and closes the dialog only if the command returns true. Cancel informs its command first
 * and then rejects.
 */
#include "EXE/windows/serial_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "EXE/windows/up_down_control.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

SerialDialog::SerialDialog(SerialSession& session, AppState& state, QWidget* owner)
    : FormDialog(owner, QStringLiteral("新規作成"), false, 4920, 2355),
      session_(session),
      state_(state),
      dialogs_(QStringLiteral("Branchwick"), this) {
  using form_layout::AddButton;
  using form_layout::AddFrame;
  using form_layout::AddLabel;
  using form_layout::AddOption;
  using form_layout::AddTextBox;
  QLabel* nameCaption = AddLabel(this, QStringLiteral("作成フォルダ名"), true, 180, 120, 1530, 240);
  txtName = AddTextBox(this, QStringLiteral("test"), 180, 405, 2655, 300);
  QLabel* countCaption = AddLabel(this, QStringLiteral("個数"), true, 3120, 120, 570, 240);
  txtCnt = AddTextBox(this, QStringLiteral("01"), 3105, 405, 645, 300);
  txtCnt->setMaxLength(2);
  QLabel* digitsCaption = AddLabel(this, QStringLiteral("桁数"), true, 3960, 120, 570, 240);
  cmbLen = new QComboBox(this);
  // The item data is the digit count itself, while the index is one less: the entry for 3 digits
  // has index 2.
  for (int digits = 1; digits <= 5; ++digits) cmbLen->addItem(QStringLiteral("%1桁").arg(digits), digits);
  platform::PlaceInTwips(*cmbLen, 3930, 405, 700, 300);
  platform::Caption(*nameCaption, *txtName);
  platform::Caption(*countCaption, *txtCnt);
  platform::Caption(*digitsCaption, *cmbLen);

  QGroupBox* frame1 = AddFrame(this, QStringLiteral("連番の付随"), 210, 930, 1560, 645);
  // Radio buttons exclude each other within one parent, so each pair needs its own frame; in a
  // shared parent, choosing a position would clear the numbering choice.
  OptNo = {AddOption(frame1, QStringLiteral("前"), 120, 210, 585, 345),
           AddOption(frame1, QStringLiteral("後"), 750, 210, 675, 345)};
  OptNo[0]->setChecked(true);
  QGroupBox* frame2 = AddFrame(this, QStringLiteral("連番有無"), 2265, 930, 2385, 645);
  OptNoFlag = {AddOption(frame2, QStringLiteral("連番あり"), 120, 210, 1095, 345),
               AddOption(frame2, QStringLiteral("連番なし"), 1200, 210, 1065, 345)};
  OptNoFlag[0]->setChecked(true);

  btnOK = AddButton(this, QStringLiteral("OK"), 1950, 1890, 1275, 375);
  btnCancel = AddButton(this, QStringLiteral("キャンセル"), 3420, 1890, 1275, 375);

  form_layout::SetTabOrder({txtName, txtCnt, cmbLen, OptNo[0], OptNo[1], OptNoFlag[0], OptNoFlag[1], btnOK, btnCancel});
  txtName->setFocus(Qt::OtherFocusReason);

  FitToContent();
  // The load handler's part: the spinner, then the first digit count.
  spinner = new UpDownControl(*txtCnt, commands::CreateCountSpinner(99, 0, 1));
  cmbLen->setCurrentIndex(0);

  // Code that knows only the dialogs interface can send the focus to a box by this string.
  dialogs_.RegisterFocusTarget("txtName", txtName);
  dialogs_.RegisterFocusTarget("txtCnt", txtCnt);
  // Toggled, so a choice made with the arrow keys counts as well as a click.
  connect(OptNoFlag[1], &QRadioButton::toggled, this, [this](bool checked) { ClickOptNoFlag(checked ? 2 : 1); });
  connect(btnOK, &QPushButton::clicked, this, &SerialDialog::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &SerialDialog::ClickCancel);
}

// The number bases differ by field. With 3 digits, the second position and no numbering chosen,
// the result is cmbLen 2, OptNo 1 and OptNoFlag 2.
Form2 SerialDialog::Fields() const {
  Form2 fields;
  fields.txtName = platform::FromDisplay(txtName->text());
  fields.txtCnt = platform::FromDisplay(txtCnt->text());
  fields.cmbLen = cmbLen->currentIndex();
  fields.OptNo = OptNo[1]->isChecked() ? 1 : 0;
  fields.OptNoFlag = OptNoFlag[1]->isChecked() ? 2 : 1;
  return fields;
}

// Takes 1 for numbered and 2 for not. Disabled fields keep their contents, and Fields still reads
// them.
void SerialDialog::ClickOptNoFlag(int index) {
  // The frames and labels stay enabled; only the number's own fields follow.
  const bool numbered = index == 1;
  for (QWidget* field : {static_cast<QWidget*>(OptNo[0]), static_cast<QWidget*>(OptNo[1]),
                         static_cast<QWidget*>(txtCnt), static_cast<QWidget*>(cmbLen)}) {
    field->setEnabled(numbered);
  }
  // The spinner is a child of the box's parent, not of the box, so disabling txtCnt alone would
  // leave its arrows working.
  spinner->setEnabled(numbered);
}

void SerialDialog::ClickOk() {
  // The form is stored before the command runs and stays stored if it returns false, when the
  // dialog remains open with the entries as they were.
  session_.form = Fields();
  if (commands::ClickSerialOk(session_, state_, dialogs_)) accept();
}

void SerialDialog::ClickCancel() {
  commands::ClickSerialCancel(session_, state_);
  reject();
}
