#include "EXE/windows/save_questions.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "EXE/plan/branchwick_messages.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

namespace {

// A question as the window's other boxes look: its caption, plain text, the
// Japanese font; Esc and the close box press `escape`.
QMessageBox::StandardButton Ask(QWidget* owner, const std::string& text,
                                const std::vector<std::pair<QMessageBox::StandardButton, const char*>>& buttons,
                                QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escape) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Branchwick"), platform::MessageForDisplay(text),
                  QMessageBox::NoButton, owner);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setFont(platform::LabelFont());
  for (const auto& [button, caption] : buttons) {
    QPushButton* added = box.addButton(button);
    // The standard buttons' own words only where Qt has none of ours.
    if (caption != nullptr) added->setText(QString::fromUtf8(caption));
  }
  box.setDefaultButton(defaultButton);
  box.setEscapeButton(escape);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

SaveQuestions::SaveQuestions(platform::QtDialogs& dialogs, QWidget* owner, std::function<void()> beforeBox)
    : dialogs_(dialogs), owner_(owner), beforeBox_(std::move(beforeBox)) {}

platform::Answer SaveQuestions::AskYesNo(const std::string& text) {
  beforeBox_();
  const auto pressed =
      Ask(owner_, text, {{QMessageBox::Yes, nullptr}, {QMessageBox::No, nullptr}}, QMessageBox::No, QMessageBox::No);
  return pressed == QMessageBox::Yes ? platform::Answer::Yes : platform::Answer::No;
}

SaveChanges SaveQuestions::AskSaveChanges(const std::string& question) {
  namespace message = branchwick_message;
  beforeBox_();
  const auto pressed = Ask(owner_, question,
                           {{QMessageBox::Save, message::kSaveButton},
                            {QMessageBox::Discard, message::kDontSaveButton},
                            {QMessageBox::Cancel, message::kCancelButton}},
                           QMessageBox::Save, QMessageBox::Cancel);
  if (pressed == QMessageBox::Save) return SaveChanges::Save;
  if (pressed == QMessageBox::Discard) return SaveChanges::DontSave;
  return SaveChanges::Cancel;
}
