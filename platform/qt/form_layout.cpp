#include "platform/qt/form_layout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_look.h"

namespace form_layout {
namespace {

// Dark red, unless the window colour is too dark for it to be read; again
// when the desktop's palette changes.
class NoticeColour : public QObject {
 public:
  explicit NoticeColour(QLabel& notice) : QObject(&notice) {}

  static void Paint(QLabel& notice) {
    const QColor background = notice.window()->palette().color(QPalette::Window);
    const QColor readable = platform::ReadableOn(QColor(192, 0, 0), background);
    // Only a real change: setting the palette sends a palette change of its own.
    if (notice.palette().color(QPalette::WindowText) == readable) return;
    QPalette colours = notice.palette();
    colours.setColor(QPalette::WindowText, readable);
    notice.setPalette(colours);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
      Paint(*static_cast<QLabel*>(watched));
    }
    return false;
  }
};

constexpr char kYieldedProperty[] = "branchwickYielded";
constexpr char kRefitsProperty[] = "branchwickRefits";

// The window manager's frame around the window; before it has framed the
// window, a title bar of the style's height and a thin border.
QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  if (!frame.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return frame;
  const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return {border, title + border, border, border};
}

const QScreen* ScreenOf(const QWidget& window) {
  return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

// The room the screen leaves for the window itself, without its frame.
QSize RoomOnScreen(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return window.size();
  const QMargins frame = FrameOf(window);
  return screen->availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// Moves the controls of `client` that lie below `yielding` by dy and gives `yielding` and the window -dy more height.
void ShiftBelow(QWidget& window, QWidget& client, QWidget& yielding, int dy) {
  if (dy == 0) return;
  const int below = yielding.geometry().bottom();
  for (QWidget* control : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control != &yielding && control->y() > below) control->move(control->x(), control->y() + dy);
  }
  yielding.resize(yielding.width(), yielding.height() + dy);
  client.setFixedHeight(client.height() + dy);
  if (&window != &client) window.setFixedHeight(window.height() + dy);
}

// From the fitted height again each time, as the screen or the frame may have changed since.
void Yield(QWidget& window, QWidget& client, QWidget& yielding) {
  ShiftBelow(window, client, yielding, client.property(kYieldedProperty).toInt());
  const int lacking = window.height() - RoomOnScreen(window).height();
  const int rows = 3 * yielding.fontMetrics().lineSpacing() +
                   2 * yielding.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &yielding);
  const int given = qBound(0, lacking, qMax(0, yielding.height() - rows));
  ShiftBelow(window, client, yielding, -given);
  client.setProperty(kYieldedProperty, given);
}

// Fits the window again when it shows, and once the window manager's frame
// turns out other than reckoned with (it comes after the window is mapped).
class RefitsOnFrame : public QObject {
 public:
  RefitsOnFrame(QWidget& window, QWidget& client, QWidget& yielding)
      : QObject(&window), window_(window), client_(client), yielding_(yielding) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || (event->type() != QEvent::Show && event->type() != QEvent::Move)) return false;
    const QMargins frame = FrameOf(window_);
    if (event->type() == QEvent::Move && frame == fittedFor_) return false;
    fittedFor_ = frame;
    Yield(window_, client_, yielding_);
    CentreOnScreen(window_);
    return false;
  }

 private:
  QWidget& window_;
  QWidget& client_;
  QWidget& yielding_;
  QMargins fittedFor_;
};

class KeptOnScreen : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto& window = *static_cast<QWidget*>(watched);
      window.resize(window.size().boundedTo(RoomOnScreen(window)));
      CentreOnScreen(window);
    }
    return false;
  }
};

// Names it when a name is given, then places it.
template <typename Control>
Control* Placed(Control* control, const char* name, int left, int top, int width, int height) {
  if (name != nullptr) control->setObjectName(QString::fromLatin1(name));
  platform::PlaceInTwips(*control, left, top, width, height);
  return control;
}

}  // namespace

void PrepareWindow(QWidget& window, const QString& title) {
  window.setWindowTitle(title);
  window.setFont(platform::LabelFont());
  platform::AnnounceAsWindow(window);
}

void FixClientArea(QWidget& window, int width, int height) {
  platform::FitToContent(window, width, height);
  CentreOnScreen(window);
}

QLabel* AddLabel(QWidget* parent, const QString& text, bool bold, int left, int top, int width, int height,
                 const char* name) {
  auto* label = new QLabel(text, parent);
  // Captions are ours, but a label must never turn text into markup.
  label->setTextFormat(Qt::PlainText);
  QFont font = platform::LabelFont();
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return Placed(label, name, left, top, width, height);
}

QLabel* AddNotice(QWidget* parent, const QString& text, int left, int top, int width, int height, const char* name) {
  QLabel* notice = AddLabel(parent, text, true, left, top, width, height, name);
  notice->installEventFilter(new NoticeColour(*notice));
  NoticeColour::Paint(*notice);
  return notice;
}

QLineEdit* AddTextBox(QWidget* parent, const QString& text, int left, int top, int width, int height,
                      const char* name) {
  return Placed(new QLineEdit(text, parent), name, left, top, width, height);
}

QPushButton* AddButton(QWidget* parent, const QString& text, int left, int top, int width, int height,
                       const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setAutoDefault(false);
  button->setDefault(false);
  platform::PressOnEnter(*button);
  return Placed(button, name, left, top, width, height);
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& text, int left, int top, int width, int height,
                       const char* name) {
  return Placed(new QCheckBox(text, parent), name, left, top, width, height);
}

QGroupBox* AddFrame(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                    const char* name) {
  return Placed(new QGroupBox(caption, parent), name, left, top, width, height);
}

QRadioButton* AddOption(QWidget* frame, const QString& text, int left, int top, int width, int height,
                        const char* name) {
  return Placed(new QRadioButton(text, frame), name, left, top, width, height);
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* next : order) {
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  QRect frame =
      window.frameGeometry().marginsAdded(window.frameGeometry() == window.geometry() ? FrameOf(window) : QMargins());
  frame.moveCenter(free.center());
  frame.moveTopLeft(QPoint(qMax(frame.left(), free.left()), qMax(frame.top(), free.top())));
  window.move(frame.topLeft());
}

void FitHeightToScreen(QWidget& window, QWidget& client, QWidget& yielding) {
  Yield(window, client, yielding);
  if (window.property(kRefitsProperty).toBool()) return;
  window.setProperty(kRefitsProperty, true);
  window.installEventFilter(new RefitsOnFrame(window, client, yielding));
}

void KeepOnScreen(QWidget& window) { window.installEventFilter(new KeptOnScreen(&window)); }

void PrepareQtDialog(QDialog& dialog) {
  dialog.setFont(platform::LabelFont());
  KeepOnScreen(dialog);
}

}  // namespace form_layout

FormDialog::FormDialog(QWidget* owner, const QString& caption, bool closeBox, int width, int height)
    : QDialog(owner), closeBox_(closeBox), width_(width), height_(height) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);
  setFont(platform::LabelFont());
}

void FormDialog::FitToContent() { platform::FitToContent(*this, width_, height_); }

void FormDialog::keyPressEvent(QKeyEvent* event) {
  // No cancel button: Esc closes nothing. No default button: Enter outside a button presses nothing.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void FormDialog::closeEvent(QCloseEvent* event) {
  // Without a close box the window manager's close must not end the dialog.
  if (!closeBox_ && event->spontaneous()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void FormDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  form_layout::CentreOnScreen(*this);
}
