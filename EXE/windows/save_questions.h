#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "EXE/commands/command_windows.h"
#include "platform/qt/qt_dialogs.h"

// The boxes of saving a plan, over the window's own dialogs: a replace is
// asked with いいえ as the default, so a hurried Enter never loses a file,
// and a changed plan is closed after 保存, 保存しない or キャンセル.
class SaveQuestions : public platform::UserDialogs {
 public:
  // `beforeBox` brings the window up to date before a question of its own.
  SaveQuestions(platform::QtDialogs& dialogs, QWidget* owner, std::function<void()> beforeBox);

  void ShowMessage(const std::string& text) override { dialogs_.ShowMessage(text); }
  platform::Answer AskYesNo(const std::string& text) override;
  void MoveFocus(const std::string& control) override { dialogs_.MoveFocus(control); }
  std::optional<std::string> PickFolder(const std::string& title, const std::string& startFolder) override {
    return dialogs_.PickFolder(title, startFolder);
  }

  SaveChanges AskSaveChanges(const std::string& question);

 private:
  platform::QtDialogs& dialogs_;
  QPointer<QWidget> owner_;
  std::function<void()> beforeBox_;
};
