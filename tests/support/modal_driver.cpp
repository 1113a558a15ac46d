#include "tests/support/modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/qt/work_window.h"

ModalDriver::ModalDriver() : ModalDriver(std::deque<QMessageBox::StandardButton>()) {}

ModalDriver::ModalDriver(std::deque<QMessageBox::StandardButton> presses) : presses_(std::move(presses)) {
  connect(&timer_, &QTimer::timeout, this, &ModalDriver::Poll);
  timer_.start(5);
}

std::vector<QString> ModalDriver::Texts() const {
  std::vector<QString> texts;
  for (const Seen& box : seen) texts.push_back(box.text);
  return texts;
}

void ModalDriver::Poll() {
  QWidget* popup = QApplication::activePopupWidget();
  QWidget* modal = popup != nullptr ? popup : QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    QString text = box->text();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    messages.push_back(platform::FromDisplay(text));
    allPlainText = allPlainText && box->textFormat() == Qt::PlainText;
    seen.push_back({box->windowTitle(), box->text(), static_cast<int>(box->buttons().size())});
    QMessageBox::StandardButton press = QMessageBox::Ok;
    if (!presses_.empty()) {
      press = presses_.front();
      presses_.pop_front();
    }
    box->button(press) != nullptr ? box->button(press)->click() : box->done(0);
    return;
  }
  // A step is still at work in this window; its own message boxes come first.
  if (inStep_) return;
  if (!answersWorkWindows && modal->objectName() == QLatin1String(platform::kWorkWindowName)) return;
  if (steps_.empty()) {
    unexpected.push_back(modal->metaObject()->className());
    if (auto* menu = qobject_cast<QMenu*>(modal)) menu->close();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    return;
  }
  // Run from a timer of its own: Qt never fires the polling timer again while
  // its own slot is running, and the step's message boxes need the poll.
  inStep_ = true;
  QTimer::singleShot(0, this, [this, step = std::move(steps_.front()), window = QPointer<QWidget>(modal)] {
    if (window) step(window);
    inStep_ = false;
  });
  steps_.pop_front();
}
