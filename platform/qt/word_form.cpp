#include "platform/qt/word_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "platform/qt/parts_model.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"
#include "shared/shared_messages.h"

namespace platform {
namespace {

// Twips of the design: a row a word, its caption left of its box, then the preview.
constexpr int kMargin = 180;
constexpr int kCaptionWidth = 1500;
constexpr int kBoxWidth = 2940;
constexpr int kBoxHeight = 300;
constexpr int kRowGap = 120;
constexpr int kColumnGap = 120;
constexpr int kPreviewGap = 45;
constexpr int kPreviewRows = 5;
constexpr int kPreviewHeight = kPreviewRows * 240 + 90;
// A plan this small shows every level open; a larger one its top level.
constexpr std::size_t kOpenedEntries = 500;

QLabel* Caption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = LabelFont();
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

WordForm::WordForm(QWidget* parent) : QWidget(parent) {
  setFont(LabelFont());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  scrWords = new QScrollArea(this);
  scrWords->setFrameShape(QFrame::NoFrame);
  scrWords->setWidgetResizable(true);
  scrWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Only the focus moves it: a wheel over the form turns the page, not a list's choice.
  scrWords->setFocusPolicy(Qt::NoFocus);
  rows_ = new QWidget(scrWords);
  grid_ = new QGridLayout(rows_);
  grid_->setContentsMargins(TwipsToPixels(*this, kMargin), 0, TwipsToPixels(*this, kMargin),
                            TwipsToPixels(*this, kRowGap));
  grid_->setHorizontalSpacing(TwipsToPixels(*this, kColumnGap));
  grid_->setVerticalSpacing(TwipsToPixels(*this, kRowGap));
  grid_->setColumnMinimumWidth(0, TwipsToPixels(*this, kCaptionWidth));
  grid_->setColumnStretch(1, 1);
  grid_->setAlignment(Qt::AlignTop);
  scrWords->setWidget(rows_);
  layout->addWidget(scrWords, 1);

  auto* preview = new QVBoxLayout();
  preview->setContentsMargins(TwipsToPixels(*this, kMargin), 0, TwipsToPixels(*this, kMargin), 0);
  preview->setSpacing(TwipsToPixels(*this, kPreviewGap));
  lblPreview = Caption(this, QStringLiteral("作成されるフォルダ"));
  lstPreview = new QListWidget(this);
  lstPreview->setSelectionMode(QAbstractItemView::NoSelection);
  lstPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstPreview->setFixedHeight(TwipsToPixels(*this, kPreviewHeight));
  platform::Caption(*lblPreview, *lstPreview);
  lstPreview->installEventFilter(this);
  tvwPreview = new QTreeView(this);
  tvwPreview->setHeaderHidden(true);
  tvwPreview->setUniformRowHeights(true);
  tvwPreview->setSelectionMode(QAbstractItemView::NoSelection);
  tvwPreview->setFixedHeight(TwipsToPixels(*this, kPreviewHeight));
  tvwPreview->hide();
  lblCount = new QLabel(this);
  lblCount->setTextFormat(Qt::PlainText);
  lblCount->hide();
  preview->addWidget(lblPreview);
  preview->addWidget(lstPreview);
  preview->addWidget(tvwPreview);
  preview->addWidget(lblCount);
  layout->addLayout(preview);
}

void WordForm::SetRequest(const WordPrompt::Request& request) {
  request_ = request;
  // The boxes may be in the middle of a signal of theirs (Enter pressed them
  // here): they go once it has returned.
  const auto away = [this](QWidget* widget) {
    if (widget == nullptr) return;
    grid_->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
  };
  for (std::size_t i = 0; i < lblWord.size(); ++i) {
    away(lblWord[i]);
    away(cmbWord[i] != nullptr ? static_cast<QWidget*>(cmbWord[i]) : txtWord[i]);
  }
  lblWord.clear();
  txtWord.clear();
  cmbWord.clear();
  for (std::size_t i = 0; i < request_.words.size(); ++i) AddRow(i);
  // The names of a tree reach into the filling that asked: it lets go of them with the request.
  tvwPreview->setModel(nullptr);
  if (parts_ != nullptr) parts_->deleteLater();
  parts_ = nullptr;
  const bool tree = request_.parts != nullptr;
  if (tree) {
    parts_ = new PartsModel(request_.parts, request_.partName, this);
    parts_->changed = [this] { ShowCount(); };
    parts_->SetAnswers(Answers());
    tvwPreview->setModel(parts_);
    if (parts_->EntryCount() <= kOpenedEntries) tvwPreview->expandAll();
  }
  lstPreview->setVisible(!tree);
  tvwPreview->setVisible(tree);
  lblCount->setVisible(tree);
  platform::Caption(*lblPreview, tree ? static_cast<QWidget&>(*tvwPreview) : static_cast<QWidget&>(*lstPreview));
  const std::vector<QWidget*> order = FocusOrder();
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  ShowPreview();
}

void WordForm::AddRow(std::size_t word) {
  const WordPrompt::Offer offer = word < request_.offers.size() ? request_.offers[word] : WordPrompt::Offer{};
  QLabel* caption = Caption(rows_, ToDisplay(request_.words[word]));
  QWidget* box = nullptr;
  QLineEdit* line = nullptr;
  QComboBox* list = nullptr;
  if (offer.choices.empty()) {
    line = new QLineEdit(ToDisplay(offer.initial), rows_);
    line->setCursorPosition(0);
    box = line;
  } else {
    list = new QComboBox(rows_);
    for (const std::string& choice : offer.choices) list->addItem(ToDisplay(choice));
    list->setEditable(offer.typedAllowed);
    const int chosen = list->findText(ToDisplay(offer.initial), Qt::MatchExactly);
    list->setCurrentIndex(chosen >= 0 ? chosen : 0);
    if (offer.typedAllowed) {
      list->setInsertPolicy(QComboBox::NoInsert);
      if (chosen < 0 && !offer.initial.empty()) list->setEditText(ToDisplay(offer.initial));
      line = list->lineEdit();
    }
    list->installEventFilter(this);
    connect(list, &QComboBox::currentTextChanged, this, &WordForm::ShowPreview);
    box = list;
  }
  if (line != nullptr) {
    if (list == nullptr) connect(line, &QLineEdit::textChanged, this, &WordForm::ShowPreview);
    connect(line, &QLineEdit::returnPressed, this, &WordForm::Submitted);
  }
  // The scroll area gives the rows no more than their least height: a box's least is what its text needs.
  box->setMinimumHeight(std::max(TwipsToPixels(*this, kBoxHeight), box->sizeHint().height()));
  box->setMinimumWidth(TwipsToPixels(*this, kBoxWidth) / 2);
  caption->setMinimumHeight(TwipsToPixels(*this, kBoxHeight));
  platform::Caption(*caption, *box);
  const int row = static_cast<int>(word);
  grid_->addWidget(caption, row, 0);
  grid_->addWidget(box, row, 1);
  lblWord.push_back(caption);
  txtWord.push_back(line);
  cmbWord.push_back(list);
  caption->show();
  box->show();
}

QWidget* WordForm::Box(std::size_t word) const {
  if (cmbWord[word] != nullptr) return cmbWord[word];
  return txtWord[word];
}

std::vector<std::string> WordForm::Answers() const {
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < lblWord.size(); ++i)
    answers.push_back(FromDisplay(cmbWord[i] != nullptr ? cmbWord[i]->currentText() : txtWord[i]->text()));
  return answers;
}

void WordForm::FocusAnswer(std::size_t word) {
  if (word >= lblWord.size()) return;
  QWidget* box = Box(word);
  box->setFocus(Qt::OtherFocusReason);
  scrWords->ensureWidgetVisible(box);
  if (txtWord[word] != nullptr) txtWord[word]->selectAll();
}

std::vector<QWidget*> WordForm::FocusOrder() const {
  std::vector<QWidget*> order;
  for (std::size_t i = 0; i < lblWord.size(); ++i) order.push_back(Box(i));
  order.push_back(parts_ != nullptr ? static_cast<QWidget*>(tvwPreview) : lstPreview);
  return order;
}

int WordForm::NaturalHeight() const {
  const QMargins margins = layout()->contentsMargins();
  const int count = parts_ != nullptr ? lblCount->sizeHint().height() + TwipsToPixels(*this, kPreviewGap) : 0;
  return rows_->sizeHint().height() + lblPreview->sizeHint().height() + TwipsToPixels(*this, kPreviewGap) +
         lstPreview->height() + count + margins.top() + margins.bottom();
}

int WordForm::NaturalWidth() const {
  const int scrollBar = scrWords->verticalScrollBar()->sizeHint().width();
  return std::max(rows_->sizeHint().width() + scrollBar, TwipsToPixels(*this, kBoxWidth + kCaptionWidth));
}

void WordForm::Settle() {
  layout()->activate();
  const int width = scrWords->viewport()->width();
  rows_->resize(std::max(width, rows_->minimumSizeHint().width()),
                std::max(scrWords->viewport()->height(), rows_->sizeHint().height()));
  ShowNames(shown_);
}

bool WordForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstPreview && event->type() == QEvent::Resize) ShowNames(shown_);
  // A list without typing has no line of its own: Enter on it is the host's OK too.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list != nullptr && !list->isEditable() && !list->view()->isVisible() &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      emit Submitted();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

std::vector<bool> WordForm::Ticked() const { return parts_ != nullptr ? parts_->Ticked() : std::vector<bool>{}; }

void WordForm::ShowCount() {
  if (parts_ == nullptr) return;
  lblCount->setText(QString::fromUtf8(shared_message::kPartsCountBefore) + QString::number(parts_->MadeCount()) +
                    QString::fromUtf8(shared_message::kPartsCountBetween) + QString::number(parts_->EntryCount()) +
                    QString::fromUtf8(shared_message::kPartsCountAfter));
}

void WordForm::ShowPreview() {
  // The first names stay filled in the list behind the tree, for a host that reads them.
  if (parts_ != nullptr) {
    parts_->SetAnswers(Answers());
    ShowCount();
  }
  names_ = request_.preview ? request_.preview(Answers()) : std::vector<std::string>{};
  ShowNames(names_);
  if (request_.madeNames) NumberOffThread();
  emit AnswersChanged();
}

// Names too long for the list keep both ends, where names of a template differ.
void WordForm::ShowNames(const std::vector<std::string>& names) {
  if (&names != &shown_) shown_ = names;
  lstPreview->clear();
  const int margin = 2 * lstPreview->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstPreview) + 4;
  const int width = lstPreview->contentsRect().width() - margin;
  for (const std::string& name : names) {
    const QString full = ToDisplay(name);
    // Behind the tree the list has no width of its own to fit.
    const QString shown =
        lstPreview->isVisibleTo(this) ? lstPreview->fontMetrics().elidedText(full, Qt::ElideMiddle, width) : full;
    auto* item = new QListWidgetItem(shown, lstPreview);
    item->setToolTip(full);
    item->setData(Qt::AccessibleTextRole, full);
  }
}

// The target may be a share that waits: the form keeps answering, and a
// lookup that never returns only keeps the names as they were asked.
void WordForm::NumberOffThread() {
  // A request set since the last lookup may number nothing.
  if (!request_.madeNames) return;
  if (numbering_) {
    numberingStale_ = true;
    return;
  }
  numbering_ = true;
  std::thread([made = request_.madeNames, asked = names_, form = QPointer<WordForm>(this)] {
    std::vector<std::string> numbered = made(asked);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [form, asked, numbered = std::move(numbered)] {
          if (form) form->TakeNumbered(asked, numbered);
        },
        Qt::QueuedConnection);
  }).detach();
}

void WordForm::TakeNumbered(const std::vector<std::string>& asked, const std::vector<std::string>& made) {
  numbering_ = false;
  if (asked == names_) ShowNames(made);
  if (!numberingStale_) return;
  numberingStale_ = false;
  NumberOffThread();
}

}  // namespace platform
