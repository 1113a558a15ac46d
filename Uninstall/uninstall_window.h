#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "Uninstall/uninstall_state.h"
#include "platform/qt/qt_dialogs.h"

// Uninstall's Form1: forwards each event to uninstall_form.
class UninstallWindow : public QWidget {
  Q_OBJECT

 public:
  // ownFolder: the folder that holds Uninstall's own program file.
  explicit UninstallWindow(std::optional<std::string> ownFolder, QWidget* parent = nullptr);

 private:
  UninstallState state_;
  platform::QtDialogs dialogs_;
  std::optional<std::string> ownFolder_;
};
