#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "Install/setup_state.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/shortcuts/shortcut_library.h"

class QCheckBox;
class QLineEdit;

// Setup's Form1: forwards each event to setup_form and shows the state.
class SetupWindow : public QWidget {
  Q_OBJECT

 public:
  // libraryFolder: where Vb5stkit.so lies, the folder of Setup's own file.
  explicit SetupWindow(std::optional<std::string> libraryFolder, QWidget* parent = nullptr);

 private:
  void BuildControls();
  void ShowState();

  SetupState state_;
  platform::QtDialogs dialogs_;
  platform::ShortcutLibrary library_;
  QLineEdit* txtPath_ = nullptr;
  QCheckBox* chkShortCut_ = nullptr;
  bool showingState_ = false;
};
