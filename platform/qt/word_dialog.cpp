#include "platform/qt/word_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"
#include "shared/shared_messages.h"

namespace platform {
namespace {

// Twips of the layout: where the folders go, one row a word, then the
// preview and the buttons.
constexpr int kWidth = 4920;
constexpr int kWhereHeight = 330;
constexpr int kRowHeight = 420;
constexpr int kPreviewHeight = 5 * 240 + 90;
constexpr int kValueWidth = 2940;
// The targets named; a paste onto hundreds names the first, its count the rest.
constexpr std::size_t kListedFolders = 10;

// The form: a row a word, the preview's caption and the preview.
int FormHeight(const WordPrompt::Request& request) {
  return static_cast<int>(request.words.size()) * kRowHeight + 285 + kPreviewHeight;
}

int WhereRows(const WordPrompt::Request& request) {
  if (request.folders.empty()) return 0;
  return request.folders.size() == 1 ? 1 : 2;
}

// A long path keeps its start and its end, where paths differ.
QString ElidedToWidth(const QWidget& widget, const QString& text, int width) {
  return widget.fontMetrics().elidedText(text, Qt::ElideMiddle, width);
}

}  // namespace

WordDialog::WordDialog(const WordPrompt::Request& request, QWidget* owner, const QString& caption)
    : FormDialog(owner, QStringLiteral("名前の入力"), true, kWidth,
                 120 + WhereRows(request) * kWhereHeight + FormHeight(request) + 240 + 375 + 120),
      request_(request),
      dialogs_(caption, this) {
  int top = PlaceWhere(120);
  form = new WordForm(this);
  PlaceInTwips(*form, 0, top, kWidth, FormHeight(request));
  form->SetRequest(request);
  txtWord = form->txtWord;
  lstPreview = form->lstPreview;
  top += FormHeight(request) + 240;
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 1950, top, 1275, 375);
  btnCancel = form_layout::AddButton(this, QStringLiteral("キャンセル"), 3420, top, 1275, 375);
  FitToContent();
  GrowToForm();
  form_layout::FitHeightToScreen(*this, *this, *form);
  form->Settle();

  std::vector<QWidget*> order = form->FocusOrder();
  order.insert(order.end(), {btnOK, btnCancel});
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  (order.size() == 3 ? static_cast<QWidget*>(btnOK) : order.front())->setFocus(Qt::OtherFocusReason);

  connect(form, &WordForm::Submitted, this, &WordDialog::ClickOk);
  connect(btnOK, &QPushButton::clicked, this, &WordDialog::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A font taller than the design's rows: the form takes the height its boxes
// need, and the buttons move down with the window's bottom.
void WordDialog::GrowToForm() {
  form->Settle();
  const int lacking = form->NaturalHeight() - form->height();
  if (lacking <= 0) return;
  const int below = form->geometry().bottom();
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control != form && control->y() > below) control->move(control->x(), control->y() + lacking);
  }
  form->resize(form->width(), form->height() + lacking);
  setFixedHeight(height() + lacking);
}

// The destination, or the targets with their count: the same answers make every one.
int WordDialog::PlaceWhere(int top) {
  const std::vector<std::string>& folders = request_.folders;
  if (folders.empty()) return top;
  QString heading = QString::fromUtf8(shared_message::kWhereCaption);
  if (folders.size() > 1)
    heading += QStringLiteral(" (%1%2)").arg(folders.size()).arg(QString::fromUtf8(shared_message::kWherePlaces));
  form_layout::AddLabel(this, heading, true, 180, top, 1500, 240);
  QStringList shown;
  for (std::size_t i = 0; i < folders.size() && i < kListedFolders; ++i) shown.push_back(ToDisplay(folders[i]));
  if (folders.size() > kListedFolders) shown.push_back(QStringLiteral("…"));
  const QString listed = shown.join(QStringLiteral("、"));
  lblWhere = form_layout::AddLabel(this, ElidedToWidth(*this, listed, TwipsToPixels(*this, kValueWidth)), false, 1800,
                                   top, kValueWidth, 240);
  lblWhere->setToolTip(shown.join(QLatin1Char('\n')));
  lblWhere->setAccessibleName(heading);
  lblWhere->setAccessibleDescription(listed);
  top += kWhereHeight;
  if (folders.size() > 1) {
    lblSameAnswers =
        form_layout::AddLabel(this, QString::fromUtf8(shared_message::kSameAnswers), false, 180, top, 4560, 240);
    top += kWhereHeight;
  }
  return top;
}

std::vector<std::string> WordDialog::Answers() const { return form->Answers(); }

void WordDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    reject();
    return;
  }
  FormDialog::keyPressEvent(event);
}

void WordDialog::ClickOk() {
  if (request_.chosen && request_.parts) request_.chosen(form->Ticked());
  const WordPrompt::Verdict verdict = request_.accept(Answers(), dialogs_);
  if (verdict.accepted) {
    accept();
    return;
  }
  // Back to the answer at fault, ready to be typed over.
  if (verdict.word) form->FocusAnswer(*verdict.word);
}

std::optional<std::vector<std::string>> QtWordPrompt::AskWords(const Request& request) {
  WordDialog dialog(request, owner_, caption_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Answers();
}

}  // namespace platform
