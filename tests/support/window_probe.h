#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <stdexcept>

#include "platform/qt/qt_look.h"

// Replaces the box's whole text as a screen reader or an on-screen keyboard
// does: through the box's accessibility interface, not by typing.
inline void WriteAsAssistiveTechnology(QWidget& box, const QString& text) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->editableTextInterface(), nullptr);
  face->editableTextInterface()->replaceText(0, face->textInterface()->characterCount(), text);
}

// Types into a line edit as a user would, replacing what it holds.
inline void TypeInto(QLineEdit& edit, const QString& text) {
  edit.selectAll();
  QKeyEvent press(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(&edit, &press);
}

// Reads a real window in widget tests: its controls by form name and the
// pixel rectangles that their twips give.
class WindowProbe {
 public:
  explicit WindowProbe(QWidget& window) : window_(window) {}

  // Shows the window as the active one, as a user would see it.
  void Show() const {
    window_.show();
    QApplication::setActiveWindow(&window_);
    QApplication::processEvents();
  }

  template <typename T>
  T& Control(const char* name) const {
    T* found = window_.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) throw std::runtime_error(name);
    return *found;
  }

  // Enter on the control, focused first, as a user presses it.
  void PressEnterOn(const char* name) const {
    QWidget& control = Control<QWidget>(name);
    control.setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&control, &enter);
  }

  QRect Twips(int left, int top, int width, int height) const {
    auto px = [this](int twips) { return platform::TwipsToPixels(window_, twips); };
    return {px(left), px(top), px(width), px(height)};
  }

  // The design's twips are a minimum: the control covers them, grown to the
  // right and evenly up and down where its text needs more.
  void ExpectCovers(const char* name, int left, int top, int width, int height) const {
    const QRect designed = Twips(left, top, width, height);
    const QRect shown = Control<QWidget>(name).geometry();
    EXPECT_TRUE(shown.contains(designed)) << name;
    EXPECT_EQ(shown.left(), designed.left()) << name;
    EXPECT_LE(std::abs(shown.center().y() - designed.center().y()), 1) << name;
  }

 private:
  QWidget& window_;
};
