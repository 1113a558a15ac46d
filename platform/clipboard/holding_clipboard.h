#pragma once

#include <string>

#include "platform/clipboard/qt_clipboard.h"

namespace platform {

// The clipboard for a program that ends right after setting the text: a
// holder process, started from this program's own file, keeps it alive.
class HoldingClipboard : public Clipboard {
 public:
  ClipboardStatus SetText(const std::string& text) override;
  ClipboardRead GetText() override;

 private:
  QtClipboard reader_;
};

}  // namespace platform
