#include "modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "qt_text.h"

ModalDriver::ModalDriver() {
  connect(&timer_, &QTimer::timeout, this, &ModalDriver::Poll);
  timer_.start(5);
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
    box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click() : box->done(0);
    return;
  }
  // A step is still at work in this window; its own message boxes come first.
  if (inStep_) return;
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
