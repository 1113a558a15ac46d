#pragma once

#include <QApplication>
#include <QRect>
#include <QString>
#include <QWidget>
#include <stdexcept>

#include "qt_look.h"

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

  QRect Twips(int left, int top, int width, int height) const {
    auto px = [this](int twips) { return platform::TwipsToPixels(window_, twips); };
    return {px(left), px(top), px(width), px(height)};
  }

 private:
  QWidget& window_;
};
