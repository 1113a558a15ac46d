#pragma once

#include <string>

#include "EXE/commands/rename_input.h"
#include "EXE/commands/serial_input.h"

// The answers to the question before a changed plan file is closed.
enum class SaveChanges { Save, DontSave, Cancel };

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
  // The question with 保存, 保存しない and キャンセル; the window's close box
  // is キャンセル.
  virtual SaveChanges AskSaveChanges(const std::string& question) = 0;
};
