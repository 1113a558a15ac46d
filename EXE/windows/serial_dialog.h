#pragma once

#include <array>

#include "EXE/commands/serial_input.h"
#include "EXE/plan/app_state.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/qt_dialogs.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDownControl;

// Form2, the New/Insert dialog: describes a run of new folder names. Every
// opening is a fresh dialog, so it starts from the defaults.
class SerialDialog : public FormDialog {
 public:
  SerialDialog(SerialSession& session, AppState& state, QWidget* owner);

  QLineEdit* txtName;
  QLineEdit* txtCnt;
  QComboBox* cmbLen;
  std::array<QRadioButton*, 2> OptNo;
  // OptNoFlag(1) and OptNoFlag(2) at [0] and [1].
  std::array<QRadioButton*, 2> OptNoFlag;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  UpDownControl* spinner;

 private:
  Form2 Fields() const;
  void ClickOptNoFlag(int index);
  void ClickOk();
  void ClickCancel();

  SerialSession& session_;
  AppState& state_;
  platform::QtDialogs dialogs_;
};
