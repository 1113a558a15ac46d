#include "form_layout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "qt_look.h"

namespace form_layout {

QLabel* AddLabel(QWidget* parent, const QString& text, bool bold, int left, int top, int width, int height) {
  auto* label = new QLabel(text, parent);
  // Captions are ours, but a label must never turn text into markup.
  label->setTextFormat(Qt::PlainText);
  QFont font = platform::LabelFont();
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  platform::PlaceInTwips(*label, left, top, width, height);
  return label;
}

QLineEdit* AddTextBox(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  auto* box = new QLineEdit(text, parent);
  platform::PlaceInTwips(*box, left, top, width, height);
  return box;
}

QPushButton* AddButton(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  auto* button = new QPushButton(text, parent);
  button->setAutoDefault(false);
  button->setDefault(false);
  platform::PressOnEnter(*button);
  platform::PlaceInTwips(*button, left, top, width, height);
  return button;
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
