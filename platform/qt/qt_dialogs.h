#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/user_dialogs.h"

namespace platform {

// The dialogs as Qt shows them: QMessageBox with the program's title as
// caption, plain text only, Japanese standard buttons; Qt's folder dialog.
class QtDialogs : public UserDialogs {
 public:
  QtDialogs(QString caption, QWidget* owner);

  // A control that MoveFocus can name.
  void RegisterFocusTarget(const std::string& control, QWidget* widget);

  // Runs before every box or question appears: a window brings its view up
  // to date with the state, a work window steps aside. One hook per key,
  // kept until cleared.
  void SetBeforeBox(const void* key, std::function<void()> hook);
  void ClearBeforeBox(const void* key);

  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  std::optional<std::string> PickFolder(const std::string& title, const std::string& startFolder) override;

 private:
  QString caption_;
  QPointer<QWidget> owner_;
  void RunBeforeBox();

  std::map<std::string, QPointer<QWidget>> focusTargets_;
  std::vector<std::pair<const void*, std::function<void()>>> beforeBox_;
};

}  // namespace platform
