#pragma once

#include "platform/qt/form_layout.h"

class QLabel;
class QPushButton;

// Form4: the program's icon and version.
class VersionDialog : public FormDialog {
 public:
  explicit VersionDialog(QWidget* owner);

  QLabel* Label1;
  QPushButton* btnOK;
};
