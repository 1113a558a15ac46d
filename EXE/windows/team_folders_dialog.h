#pragma once

#include "EXE/commands/plan_templates.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/qt_dialogs.h"

class QLabel;
class QListWidget;
class QPushButton;

// 共有テンプレートフォルダの設定: the team folders whose templates テンプレート
// lists, added through the folder picker and taken away again; OK saves them.
class TeamFoldersDialog : public FormDialog {
 public:
  explicit TeamFoldersDialog(QWidget* owner);

  QLabel* lblFolders;
  QListWidget* lstFolders;
  QPushButton* btnAdd;
  QPushButton* btnRemove;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ClickAdd();
  void ClickRemove();
  void ClickOk();
  // The session's folders in the list, its highlighted one current.
  void ShowSession();

  commands::TeamFolderSession session_;
  platform::QtDialogs dialogs_;
  bool showing_ = false;
};
