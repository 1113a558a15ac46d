#pragma once

#include <cstddef>
#include <string>

#include "platform/clipboard/qt_clipboard.h"

namespace platform {

// The clipboard for a program that may end right after setting it: a holder
// process, started from this program's own file, keeps what was set alive.
class HoldingClipboard : public Clipboard {
 public:
  ClipboardStatus SetText(const std::string& text) override;
  ClipboardRead GetText() override;
  ClipboardStatus SetTextAndData(const std::string& text, const ClipboardData& data) override;
  ClipboardRead GetData(const std::string& type) override;
  ClipboardRead GetBoundedData(const std::string& type, std::size_t maxBytes, WorkProgress* progress) override;
  ClipboardRead GetBoundedText(std::size_t maxBytes, WorkProgress* progress) override;

 private:
  static ClipboardStatus Hold(const HeldContents& contents);

  QtClipboard reader_;
};

}  // namespace platform
