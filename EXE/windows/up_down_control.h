#pragma once

#include <QWidget>

#include "EXE/commands/serial_input.h"

class QLineEdit;
class QToolButton;

// The small up-down control at the right edge of its buddy box. Each step
// writes the new position into the box as a plain decimal number.
class UpDownControl : public QWidget {
 public:
  // Takes its width from the buddy's right edge, as the box's own arrows would,
  // so it comes once the buddy has its final size; its arrows are named after the buddy's name.
  UpDownControl(QLineEdit& buddy, CountSpinner spinner);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 private:
  void Step(int step);

  QLineEdit& buddy_;
  CountSpinner spinner_;
  QToolButton* up_;
  QToolButton* down_;
};
