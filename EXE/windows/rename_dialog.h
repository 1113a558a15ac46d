#pragma once

#include "EXE/commands/rename_input.h"
#include "EXE/plan/app_state.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/qt_dialogs.h"

class QLineEdit;
class QPushButton;

// Form3: asks for the new name of the selected plan entry.
class RenameDialog : public FormDialog {
 public:
  RenameDialog(RenameSession& session, AppState& state, QWidget* owner);

  QLineEdit* txtName;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 private:
  void ClickOk();
  void ClickCancel();
  // The session's name in the box, from its start.
  void ShowName();

  RenameSession& session_;
  AppState& state_;
  platform::QtDialogs dialogs_;
  bool typed_ = false;
  bool showingName_ = false;
};
