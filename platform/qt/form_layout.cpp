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
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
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
