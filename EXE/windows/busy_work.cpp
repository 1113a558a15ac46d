#include "busy_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "form_layout.h"

namespace {

constexpr qint64 kQuietMilliseconds = 500;
constexpr qint64 kRepaintMilliseconds = 50;

QString CountText(std::size_t count) {
  return QStringLiteral("処理中です。しばらくお待ち下さい。\nフォルダ数: %1").arg(static_cast<qulonglong>(count));
}

}  // namespace

// No buttons and no way to close it: it goes when the work is done.
class WorkDialog : public FormDialog {
 public:
  explicit WorkDialog(QWidget* owner) : FormDialog(owner, QStringLiteral("Branchwick"), false, 3600, 900) {
    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
  }
  QLabel* label;
};

BusyWork::BusyWork(QWidget* owner) : owner_(owner) {}

BusyWork::~BusyWork() {
  if (dialog_ != nullptr) {
    QApplication::restoreOverrideCursor();
    dialog_->hide();
    delete dialog_;
  }
}

void BusyWork::FoldersSoFar(std::size_t count) {
  // The clock starts with the first report, not with a dialog that came before the work.
  if (!sinceStart_.isValid()) {
    sinceStart_.start();
    sinceRepaint_.start();
    return;
  }
  if (sinceRepaint_.elapsed() < kRepaintMilliseconds) return;
  sinceRepaint_.restart();
  if (dialog_ == nullptr && sinceStart_.elapsed() >= kQuietMilliseconds) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    dialog_ = new WorkDialog(owner_);
    dialog_->show();
  }
  if (dialog_ != nullptr) dialog_->label->setText(CountText(count));
  // Paint and keep the desktop answered. Once the modal work window is up,
  // input to the other windows is refused by Qt; before that it waits.
  QApplication::processEvents(dialog_ != nullptr ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}
