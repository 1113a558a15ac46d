/*
 * Shows message boxes and a folder picker as modal dialogs over one owner window, each call
 * waiting until the user is done. Hooks kept by key run before a message or question opens, but
 * not before the folder picker. Focus is moved by control name, through a table that has to be
 * filled beforehand.
 */
#include "platform/qt/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/qt/form_layout.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

namespace platform {
namespace {

QMessageBox::StandardButton ShowBox(QWidget* owner, const QString& caption, const std::string& text,
                                    QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::NoIcon, caption, MessageForDisplay(text), buttons, owner);
  // Outside text (paths, names) must never be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // A box is a window of its own and inherits no form's font: it names the
  // Japanese one itself, as the desktop's font may have no Japanese glyphs.
  box.setFont(LabelFont());
  // With standard buttons exec returns the value of the one pressed, so the cast gives it back.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QtDialogs::QtDialogs(QString caption, QWidget* owner) : caption_(std::move(caption)), owner_(owner) {}

void QtDialogs::RegisterFocusTarget(const std::string& control, QWidget* widget) { focusTargets_[control] = widget; }

void QtDialogs::SetBeforeBox(const void* key, std::function<void()> hook) {
  // Keeps one hook per key; a key set again moves to the end of the running order. The key is only
  // compared, never followed.
  ClearBeforeBox(key);
  beforeBox_.emplace_back(key, std::move(hook));
}

void QtDialogs::ClearBeforeBox(const void* key) {
  std::erase_if(beforeBox_, [key](const auto& entry) { return entry.first == key; });
}

void QtDialogs::RunBeforeBox() {
  // Runs in the order set; a hook must not set or clear hooks, as the list is being walked.
  for (const auto& entry : beforeBox_) entry.second();
}

void QtDialogs::ShowMessage(const std::string& text) {
  RunBeforeBox();
  ShowBox(owner_, caption_, text, QMessageBox::Ok);
}

Answer QtDialogs::AskYesNo(const std::string& text) {
  RunBeforeBox();
  const auto pressed = ShowBox(owner_, caption_, text, QMessageBox::Yes | QMessageBox::No);
  // Whatever is not Yes counts as No.
  return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogs::MoveFocus(const std::string& control) {
  const auto found = focusTargets_.find(control);
  // An unknown name or a null widget leaves the focus where it is.
  if (found != focusTargets_.end() && found->second) found->second->setFocus(Qt::OtherFocusReason);
}

std::optional<std::string> QtDialogs::PickFolder(const std::string& title, const std::string& startFolder) {
  const QString start = startFolder.empty() ? QDir::homePath() : ToDisplay(startFolder);
  QFileDialog picker(owner_, ToDisplay(title), start);
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly);
  form_layout::PrepareQtDialog(picker);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  // value(0) gives an empty string when nothing is selected, which then counts as cancelled.
  const QString picked = picker.selectedFiles().value(0);
  if (picked.isEmpty()) return std::nullopt;
  return FromDisplay(picked);
}

}  // namespace platform
