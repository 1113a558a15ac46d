#include "platform/qt/word_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <thread>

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
constexpr int kPreviewRows = 5;
constexpr int kPreviewHeight = kPreviewRows * 240 + 90;
constexpr int kValueWidth = 2940;
// The targets named; a paste onto hundreds names the first, its count the rest.
constexpr std::size_t kListedFolders = 10;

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
                 120 + WhereRows(request) * kWhereHeight + static_cast<int>(request.words.size()) * kRowHeight + 285 +
                     kPreviewHeight + 240 + 375 + 120),
      request_(request),
      dialogs_(caption, this) {
  int top = PlaceWhere(120);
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
  lstPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Caption(*previewCaption, *lstPreview);
  top += 285 + kPreviewHeight + 240;
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 1950, top, 1275, 375);
  btnCancel = form_layout::AddButton(this, QStringLiteral("キャンセル"), 3420, top, 1275, 375);
  FitToContent();

  std::vector<QWidget*> order(txtWord.begin(), txtWord.end());
  order.insert(order.end(), {lstPreview, btnOK, btnCancel});
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  (txtWord.empty() ? static_cast<QWidget*>(btnOK) : txtWord.front())->setFocus(Qt::OtherFocusReason);

  for (QLineEdit* box : txtWord) {
    connect(box, &QLineEdit::textChanged, this, &WordDialog::ShowPreview);
    connect(box, &QLineEdit::returnPressed, this, &WordDialog::ClickOk);
  }
  connect(btnOK, &QPushButton::clicked, this, &WordDialog::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  ShowPreview();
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

std::vector<std::string> WordDialog::Answers() const {
  std::vector<std::string> answers;
  for (const QLineEdit* box : txtWord) answers.push_back(FromDisplay(box->text()));
  return answers;
}

void WordDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    reject();
    return;
  }
  FormDialog::keyPressEvent(event);
}

void WordDialog::ShowPreview() {
  names_ = request_.preview(Answers());
  ShowNames(names_);
  if (request_.madeNames) NumberOffThread();
}

// Names too long for the list keep both ends, where names of a template differ.
void WordDialog::ShowNames(const std::vector<std::string>& names) {
  lstPreview->clear();
  const int margin = 2 * lstPreview->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstPreview) + 4;
  const int width = lstPreview->contentsRect().width() - margin;
  for (const std::string& name : names) {
    const QString full = ToDisplay(name);
    auto* item = new QListWidgetItem(ElidedToWidth(*lstPreview, full, width), lstPreview);
    item->setToolTip(full);
    item->setData(Qt::AccessibleTextRole, full);
  }
}

// The target may be a share that waits: the window keeps answering, and a
// lookup that never returns only keeps the names as they were asked.
void WordDialog::NumberOffThread() {
  if (numbering_) {
    numberingStale_ = true;
    return;
  }
  numbering_ = true;
  std::thread([made = request_.madeNames, asked = names_, dialog = QPointer<WordDialog>(this)] {
    std::vector<std::string> numbered = made(asked);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [dialog, asked, numbered = std::move(numbered)] {
          if (dialog) dialog->TakeNumbered(asked, numbered);
        },
        Qt::QueuedConnection);
  }).detach();
}

void WordDialog::TakeNumbered(const std::vector<std::string>& asked, const std::vector<std::string>& made) {
  numbering_ = false;
  if (asked == names_) ShowNames(made);
  if (!numberingStale_) return;
  numberingStale_ = false;
  NumberOffThread();
}

void WordDialog::ClickOk() {
  const WordPrompt::Verdict verdict = request_.accept(Answers(), dialogs_);
  if (verdict.accepted) {
    accept();
    return;
  }
  // Back to the answer at fault, ready to be typed over.
  if (!verdict.word || *verdict.word >= txtWord.size()) return;
  QLineEdit* box = txtWord[*verdict.word];
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

std::optional<std::vector<std::string>> QtWordPrompt::AskWords(const Request& request) {
  WordDialog dialog(request, owner_, caption_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Answers();
}

}  // namespace platform
