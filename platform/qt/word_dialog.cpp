/*
 * Builds a dialog from a request, with one box per word, and refreshes the preview at every change
 * of text. OK hands the answers to the request's accept function, which may refuse them and so
 * keep the dialog open. AskWords runs the dialog and reads the answers once it was accepted. The
 * dialog holds the request by reference, so the request must outlive it.
 */
#include "platform/qt/word_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

namespace platform {
namespace {

// Twips of the layout: one row a word, then the preview and the buttons.
constexpr int kWidth = 4920;
// Boxes are 300 high, which leaves 120 between rows.
constexpr int kRowHeight = 420;
constexpr int kPreviewRows = 5;
constexpr int kPreviewHeight = kPreviewRows * 240 + 90;

}  // namespace

// The height repeats the steps that `top` takes below, so the two must change together. Two words
// give 120 + 840 + 285 + 1290 + 240 + 375 + 120 = 3270 twips.
WordDialog::WordDialog(const WordPrompt::Request& request, QWidget* owner, const QString& caption)
    : FormDialog(owner, QStringLiteral("名前の入力"), false, kWidth,
                 120 + static_cast<int>(request.words.size()) * kRowHeight + 285 + kPreviewHeight + 240 + 375 + 120),
      request_(request),
      dialogs_(caption, this) {
  int top = 120;
  for (const std::string& word : request.words) {
    QLabel* caption = form_layout::AddLabel(this, ToDisplay(word), true, 180, top + 30, 1500, 240);
    QLineEdit* box = form_layout::AddTextBox(this, QString(), 1800, top, 2940, 300);
    Caption(*caption, *box);
    txtWord.push_back(box);
    top += kRowHeight;
  }
  QLabel* previewCaption = form_layout::AddLabel(this, QStringLiteral("作成されるフォルダ"), true, 180, top, 3000, 240);
  lstPreview = new QListWidget(this);
  PlaceInTwips(*lstPreview, 180, top + 285, 4560, kPreviewHeight);
  lstPreview->setSelectionMode(QAbstractItemView::NoSelection);
  Caption(*previewCaption, *lstPreview);
  top += 285 + kPreviewHeight + 240;
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 1950, top, 1275, 375);
  btnCancel = form_layout::AddButton(this, QStringLiteral("キャンセル"), 3420, top, 1275, 375);
  // Comes after the last control, since only controls already placed are fitted.
  FitToContent();

  // Tab runs through the word boxes, the preview, OK and cancel. Focus starts in the first box, or
  // on OK if no word is asked.
  std::vector<QWidget*> order(txtWord.begin(), txtWord.end());
  order.insert(order.end(), {lstPreview, btnOK, btnCancel});
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  (txtWord.empty() ? static_cast<QWidget*>(btnOK) : txtWord.front())->setFocus(Qt::OtherFocusReason);

  for (QLineEdit* box : txtWord) connect(box, &QLineEdit::textChanged, this, &WordDialog::ShowPreview);
  connect(btnOK, &QPushButton::clicked, this, &WordDialog::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Setting up the boxes triggered no preview, so the first one is drawn here from empty answers.
  ShowPreview();
}

// One answer per word, in the request's order; a blank box gives an empty string.
std::vector<std::string> WordDialog::Answers() const {
  std::vector<std::string> answers;
  for (const QLineEdit* box : txtWord) answers.push_back(FromDisplay(box->text()));
  return answers;
}

void WordDialog::ShowPreview() {
  lstPreview->clear();
  for (const std::string& name : request_.preview(Answers())) lstPreview->addItem(ToDisplay(name));
}

void WordDialog::ClickOk() {
  // Message boxes raised by accept have this dialog as their owner. After a refusal the typed
  // words remain for correction.
  if (request_.accept(Answers(), dialogs_)) accept();
}

std::optional<std::vector<std::string>> QtWordPrompt::AskWords(const Request& request) {
  WordDialog dialog(request, owner_, caption_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Answers();
}

}  // namespace platform
