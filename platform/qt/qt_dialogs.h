#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

#include "user_dialogs.h"

namespace platform {

// The dialogs as Qt shows them: QMessageBox with the program's title as
// caption, plain text only, Japanese standard buttons; Qt's folder dialog.
class QtDialogs : public UserDialogs {
 public:
  QtDialogs(QString caption, QWidget* owner);

  // A control that MoveFocus can name.
  void RegisterFocusTarget(const std::string& control, QWidget* widget);

  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  std::optional<std::string> PickFolder(const std::string& title,
                                        const std::string& startFolder) override;

 private:
  QString caption_;
  QPointer<QWidget> owner_;
  std::map<std::string, QPointer<QWidget>> focusTargets_;
};

}  // namespace platform
