/*
 * Lets a test drive modal message boxes and line edits without a user. A modal box blocks the code
 * that opened it but keeps the event loop running, so a timer set up beforehand can find the box,
 * note its contents and press the next scripted button.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <vector>

// Answers the message boxes a click opens, in order, and keeps what they showed.
class BoxAnswers {
 public:
  struct Seen {
    QString caption;
    QString text;
    Qt::TextFormat format;
    int buttons;
  };

  explicit BoxAnswers(std::deque<QMessageBox::StandardButton> presses) : presses_(std::move(presses)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(5);
  }

  std::vector<Seen> seen;
  std::vector<QString> Texts() const {
    std::vector<QString> texts;
    for (const Seen& box : seen) texts.push_back(box.text);
    return texts;
  }

 private:
  void answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With no presses left, a box is neither recorded nor closed.
    if (box == nullptr || presses_.empty()) return;
    seen.push_back({box->windowTitle(), box->text(), box->textFormat(), static_cast<int>(box->buttons().size())});
    QAbstractButton* button = box->button(presses_.front());
    // Taken off before the click, so the queue already stands at the next answer when the click
    // takes effect.
    presses_.pop_front();
    if (button != nullptr) button->click();
  }

  std::deque<QMessageBox::StandardButton> presses_;
  QTimer timer_;
};

// Types into a line edit as a user would, replacing what it holds.
inline void TypeInto(QLineEdit& edit, const QString& text) {
  edit.selectAll();
  // The key press replaces the selection; an empty text has nothing to insert, so Backspace
  // deletes it instead.
  QKeyEvent press(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(&edit, &press);
}
