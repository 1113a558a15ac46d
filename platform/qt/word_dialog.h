#pragma once

#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/form_layout.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/word_form.h"
#include "platform/word_prompt.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {

// 「名前の入力」: where the folders go, the form of the asked words with the
// preview of the names they make, OK and キャンセル. Enter in a box is OK;
// Esc and the close box are キャンセル.
class WordDialog : public FormDialog {
 public:
  // `caption` is the program's title, which the boxes of refused answers carry.
  WordDialog(const WordPrompt::Request& request, QWidget* owner, const QString& caption);

  std::vector<std::string> Answers() const;

  // Where the folders go; a second line when several targets share the answers.
  QLabel* lblWhere = nullptr;
  QLabel* lblSameAnswers = nullptr;
  WordForm* form;
  // The form's boxes and preview, as the form holds them.
  std::vector<QLineEdit*> txtWord;
  QListWidget* lstPreview;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int PlaceWhere(int top);
  void GrowToForm();
  void ClickOk();

  const WordPrompt::Request& request_;
  QtDialogs dialogs_;
};

// The prompt as Qt shows it, over its owner.
class QtWordPrompt : public WordPrompt {
 public:
  QtWordPrompt(QWidget* owner, QString caption) : owner_(owner), caption_(std::move(caption)) {}
  std::optional<std::vector<std::string>> AskWords(const Request& request) override;

 private:
  QPointer<QWidget> owner_;
  QString caption_;
};

}  // namespace platform
