/*
 * Builds fixed-size windows from controls placed in twips. A window is prepared first, then filled
 * by the functions that create, name and place one control each, and sized and centred last, once
 * the controls are there to be measured. The controls have the window as their Qt parent, so the
 * references handed back hold only as long as it lives.
 */
#include "form_look.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "qt_look.h"

namespace form_look {
namespace {

// Dark red, unless the window colour is too dark for it to be read; again
// when the desktop's palette changes.
class NoticeColour : public QObject {
 public:
  // The label is the filter's parent and deletes it, so the new in notice() needs no delete.
  explicit NoticeColour(QLabel& notice) : QObject(&notice) {}

  static void paint(QLabel& notice) {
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
      // The cast holds because notice() installs this filter on labels only.
      paint(*static_cast<QLabel*>(watched));
    }
    // False lets the label handle the palette change itself as well.
    return false;
  }
};

}  // namespace

void prepareWindow(QWidget& window, const QString& title) {
  window.setWindowTitle(title);
  window.setFont(platform::LabelFont());
  platform::AnnounceAsWindow(window);
}

void fixClientArea(QWidget& window, int width, int height) {
  platform::FitToContent(window, width, height);
  if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), window.size());
    // Centres by size alone: 400 by 300 pixels in a free area of 1920 by 1080 at 0,0 puts the top
    // left at 760,390.
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
}

QLabel& label(QWidget& window, const char* name, const QString& text, int left, int top, int width, int height) {
  auto* shown = new QLabel(text, &window);
  shown->setObjectName(QString::fromLatin1(name));
  shown->setTextFormat(Qt::PlainText);
  shown->setFont(platform::LabelFont());
  shown->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  platform::PlaceInTwips(*shown, left, top, width, height);
  return *shown;
}

void makeBold(QWidget& widget) {
  // Changes a copy of the current font, so family and size stay as label() set them.
  QFont bold = widget.font();
  bold.setBold(true);
  widget.setFont(bold);
}

QLabel& notice(QWidget& window, const char* name, const QString& text, int left, int top, int width, int height) {
  QLabel& shown = label(window, name, text, left, top, width, height);
  makeBold(shown);
  shown.installEventFilter(new NoticeColour(shown));
  // The filter hears only later palette changes, so the first colour is set here.
  NoticeColour::paint(shown);
  return shown;
}

QPushButton& button(QWidget& window, const char* name, const QString& text, int left, int top, int width,
                    int height) {
  auto* pressed = new QPushButton(text, &window);
  pressed->setObjectName(QString::fromLatin1(name));
  // In a dialog a push button is auto-default, and Enter pressed elsewhere could set it off.
  pressed->setAutoDefault(false);
  pressed->setDefault(false);
  platform::PressOnEnter(*pressed);
  platform::PlaceInTwips(*pressed, left, top, width, height);
  return *pressed;
}

QCheckBox& checkBox(QWidget& window, const char* name, const QString& text, int left, int top, int width,
                    int height) {
  auto* box = new QCheckBox(text, &window);
  box->setObjectName(QString::fromLatin1(name));
  platform::PlaceInTwips(*box, left, top, width, height);
  return *box;
}

void setTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* next : order) {
    // Links neighbours: a, b, c gives a to b, then b to c; a single control links nothing.
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

}  // namespace form_look
