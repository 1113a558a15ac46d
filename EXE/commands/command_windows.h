#pragma once

#include "EXE/commands/rename_input.h"
#include "EXE/commands/serial_input.h"

// The dialogs a command opens. The logic decides when; the windows show them
// modally and hand their results back through the session.
class CommandWindows {
 public:
  virtual ~CommandWindows() = default;
  // Form2 with the session's fields; its buttons call the serial input logic.
  virtual void ShowSerialDialog(SerialSession& session) = 0;
  // Form3 with the session's fields; its buttons call the rename logic.
  virtual void ShowRenameDialog(RenameSession& session) = 0;
  // Form4.
  virtual void ShowVersionDialog() = 0;
};
