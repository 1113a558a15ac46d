#include "platform/qt/work_window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/qt_look.h"

namespace platform {
namespace {

constexpr qint64 kQuietMilliseconds = 500;
constexpr qint64 kRepaintMilliseconds = 50;

QString CountText(std::size_t count) {
  return QStringLiteral("処理中です。しばらくお待ち下さい。\nフォルダ数: %1").arg(static_cast<qulonglong>(count));
}

}  // namespace

// No close box and Esc closes nothing: it goes when the work is done or
// stopped. A focused 中止 is pressed by Enter or Space.
class WorkDialog : public QDialog {
 public:
  WorkDialog(QWidget* owner, const QString& caption) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setFont(LabelFont());
    setFixedSize(TwipsToPixels(*this, 3600), TwipsToPixels(*this, 1380));
    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    PlaceInTwips(*label, 120, 120, 3360, 600);
    stop = new QPushButton(QStringLiteral("中止"), this);
    stop->setAutoDefault(true);
    PlaceInTwips(*stop, 1162, 840, 1275, 375);
  }

  void reject() override {}

  QLabel* label;
  QPushButton* stop;
};

WorkWindow::WorkWindow(QString caption, QWidget* owner, QtDialogs& covered)
    : caption_(std::move(caption)), owner_(owner), covered_(covered) {
  covered_.SetBeforeBox(this, [this] { Close(); });
}

WorkWindow::~WorkWindow() {
  covered_.ClearBeforeBox(this);
  Close();
}

void WorkWindow::FoldersSoFar(std::size_t count) {
  if (stopRequested_) return;
  // The clock starts with the first report, not with a dialog that came before the work.
  if (!sinceStart_.isValid()) {
    sinceStart_.start();
    sinceRepaint_.start();
    return;
  }
  if (sinceRepaint_.elapsed() < kRepaintMilliseconds) return;
  sinceRepaint_.restart();
  if (!IsOpen() && sinceStart_.elapsed() >= kQuietMilliseconds) Open();
  if (IsOpen()) dialog_->label->setText(CountText(count));
  // Paint and keep the desktop answered. Once the modal work window is up,
  // input to the other windows is refused by Qt; before that it waits.
  QApplication::processEvents(IsOpen() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

bool WorkWindow::IsOpen() const { return dialog_ != nullptr && dialog_->isVisible(); }

void WorkWindow::Open() {
  if (dialog_ == nullptr) {
    dialog_ = std::make_unique<WorkDialog>(owner_, caption_);
    QObject::connect(dialog_->stop, &QPushButton::clicked, dialog_.get(), [this] { Stop(); });
  }
  QApplication::setOverrideCursor(Qt::BusyCursor);
  dialog_->show();
  dialog_->activateWindow();
  dialog_->stop->setFocus(Qt::OtherFocusReason);
}

void WorkWindow::Close() {
  // Work that goes on afterwards is quiet again for its first half second.
  sinceStart_.invalidate();
  if (!IsOpen()) return;
  dialog_->hide();
  QApplication::restoreOverrideCursor();
}

void WorkWindow::Stop() {
  stopRequested_ = true;
  Close();
}

std::unique_ptr<WorkWindow> WorkWindowOver(UserDialogs& dialogs, QString caption, QWidget* owner) {
  auto* onScreen = dynamic_cast<QtDialogs*>(&dialogs);
  if (onScreen == nullptr) return nullptr;
  return std::make_unique<WorkWindow>(std::move(caption), owner, *onScreen);
}

}  // namespace platform
