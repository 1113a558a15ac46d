#pragma once

#include <string>

// The desktop clipboard's plain text, as the Send To tools use it.
namespace platform {

enum class ClipboardStatus {
  Ok,
  NoDisplay,   // no desktop to reach at all
  CannotOpen,  // the desktop is there but the text could not be set or read
  NoText,      // the clipboard is empty or offers no text
};

struct ClipboardRead {
  ClipboardStatus status = ClipboardStatus::NoText;
  std::string text;  // UTF-8; empty unless status is Ok
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Replaces whatever the clipboard held. Whether the text outlives the
  // program depends on the implementation (see HoldingClipboard).
  virtual ClipboardStatus SetText(const std::string& text) = 0;
  virtual ClipboardRead GetText() = 0;
};

}  // namespace platform
