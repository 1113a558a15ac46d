#include "platform/qt/work_window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kQuiet{500};
constexpr milliseconds kRepaint{50};
// A screen reader reads every change of a name aloud, and each one costs a
// round trip over the accessibility bus: the screen goes on at its pace.
constexpr milliseconds kSpoken{500};
constexpr int kWidthTwips = 4800;
constexpr int kHeightTwips = 1740;

QString CountText(std::size_t count, std::size_t total) {
  const QString waiting = QStringLiteral("処理中です。しばらくお待ち下さい。\nフォルダ数: %1");
  if (total == 0) return waiting.arg(static_cast<qulonglong>(count));
  return (waiting + QStringLiteral(" / %2")).arg(static_cast<qulonglong>(count)).arg(static_cast<qulonglong>(total));
}

// Sets a name a screen reader hears only when it changed, since every setting is announced.
void Rename(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

void Redescribe(QWidget& widget, const QString& description) {
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

// What a screen reader calls the window, and the line under the count.
struct WorkLines {
  const char* name;
  bool bar;
  const char* file;  // the name of the line with the file or folder at work, if it has one
};

WorkLines LinesOf(WorkKind kind) {
  switch (kind) {
    case WorkKind::Creation:
      return {"フォルダを作成中", true, nullptr};
    case WorkKind::Scan:
      return {"フォルダを読み込み中", false, "読み込み中のフォルダ"};
    case WorkKind::Paste:
      return {"貼り付け中", false, nullptr};
    case WorkKind::Save:
      return {"保存中", false, "保存中のファイル"};
  }
  return {"", false, nullptr};
}

}  // namespace

// No close box and Esc closes nothing: it goes when the work is done or
// stopped. A focused 中止 is pressed by Enter or Space. Under the count, one
// line of the work's own tells more: a creation run's bar once the total is
// known, the folder a scan reads, the file being saved.
class WorkDialog : public QDialog {
 public:
  WorkDialog(QWidget* owner, const QString& caption, WorkKind kind, WorkWindow::Clock clock)
      : QDialog(owner), lines_(LinesOf(kind)), clock_(std::move(clock)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(caption);
    setAccessibleName(QString::fromUtf8(lines_.name));
    setObjectName(QString::fromLatin1(kWorkWindowName));
    setWindowModality(Qt::ApplicationModal);
    setFont(LabelFont());
    count_ = new QLabel(this);
    count_->setTextFormat(Qt::PlainText);
    count_->setAlignment(Qt::AlignCenter);
    PlaceInTwips(*count_, 120, 120, 4560, 600);
    folder_ = new QLabel(this);
    folder_->setTextFormat(Qt::PlainText);
    folder_->setAlignment(Qt::AlignCenter);
    if (lines_.file != nullptr) folder_->setAccessibleName(QString::fromUtf8(lines_.file));
    PlaceInTwips(*folder_, 120, 780, 4560, 285);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setAccessibleName(QStringLiteral("進み具合"));
    PlaceInTwips(*bar_, 120, 780, 4560, 285);
    stop = new QPushButton(QStringLiteral("中止"), this);
    stop->setAutoDefault(true);
    PlaceInTwips(*stop, 1762, 1200, 1275, 375);
    // Room for the longest count a run comes to.
    count_->setText(CountText(9'999'999, 9'999'999));
    FitToContent(*this, kWidthTwips, kHeightTwips);
  }

  void reject() override {}

  // Shows the count as it is now; the names a screen reader hears follow at their own pace.
  void Show(std::size_t count, std::size_t total, const QString& folder) {
    const bool withTotal = total > 0 && count <= total;
    const QString text = CountText(count, withTotal ? total : 0);
    // The label has a name of its own, set from the first showing on, so a
    // new text on screen is not announced by itself.
    const milliseconds now = clock_();
    if (!spoken_ || now - *spoken_ >= kSpoken) {
      spoken_ = now;
      Rename(*count_, text);
      Redescribe(*folder_, folder);
    }
    count_->setText(text);
    bar_->setVisible(lines_.bar && withTotal);
    if (withTotal) bar_->setValue(static_cast<int>(count * 100 / total));
    folder_->setVisible(lines_.file != nullptr && !folder.isEmpty());
    folder_->setText(folder_->fontMetrics().elidedText(folder, Qt::ElideMiddle, folder_->width()));
  }

  QPushButton* stop;

 private:
  WorkLines lines_;
  QLabel* count_;
  QLabel* folder_;
  QProgressBar* bar_;
  WorkWindow::Clock clock_;
  std::optional<milliseconds> spoken_;
};

WorkWindow::Clock WorkWindow::SteadyClock() {
  return [] { return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()); };
}

WorkWindow::WorkWindow(QString caption, WorkKind kind, QWidget* owner, QtDialogs& covered, Clock clock)
    : caption_(std::move(caption)), kind_(kind), owner_(owner), covered_(covered), clock_(std::move(clock)) {
  covered_.SetBeforeBox(this, [this] { Close(); });
}

WorkWindow::~WorkWindow() {
  covered_.ClearBeforeBox(this);
  Close();
}

void WorkWindow::FoldersSoFar(std::size_t count) {
  count_ = count;
  Refresh();
}

void WorkWindow::Listing(const std::string& folder) {
  listing_ = folder;
  Refresh();
}

void WorkWindow::Refresh() {
  if (stopRequested_) return;
  // The clock starts with the first report, not with a dialog that came before the work.
  const milliseconds now = clock_();
  if (!started_) {
    started_ = now;
    repainted_ = now;
    return;
  }
  if (now - repainted_ < kRepaint) return;
  repainted_ = now;
  if (!IsOpen() && now - *started_ >= kQuiet) Open();
  if (IsOpen()) dialog_->Show(count_, total_, ToDisplay(listing_));
  // Paint and keep the desktop answered. Once the modal work window is up,
  // input to the other windows is refused by Qt; before that it waits.
  QApplication::processEvents(IsOpen() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

bool WorkWindow::IsOpen() const { return dialog_ != nullptr && dialog_->isVisible(); }

void WorkWindow::Open() {
  if (dialog_ == nullptr) {
    dialog_ = std::make_unique<WorkDialog>(owner_, caption_, kind_, clock_);
    QObject::connect(dialog_->stop, &QPushButton::clicked, dialog_.get(), [this] { Stop(); });
  }
  QApplication::setOverrideCursor(Qt::BusyCursor);
  dialog_->show();
  dialog_->activateWindow();
  dialog_->stop->setFocus(Qt::OtherFocusReason);
}

void WorkWindow::Close() {
  // Work that goes on afterwards is quiet again for its first half second.
  started_.reset();
  if (!IsOpen()) return;
  dialog_->hide();
  QApplication::restoreOverrideCursor();
}

void WorkWindow::Stop() {
  stopRequested_ = true;
  Close();
}

std::unique_ptr<WorkWindow> WorkWindowOver(UserDialogs& dialogs, QString caption, WorkKind kind, QWidget* owner,
                                           WorkWindow::Clock clock) {
  auto* onScreen = dynamic_cast<QtDialogs*>(&dialogs);
  if (onScreen == nullptr) return nullptr;
  return std::make_unique<WorkWindow>(std::move(caption), kind, owner, *onScreen, std::move(clock));
}

}  // namespace platform
