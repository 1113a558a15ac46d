#pragma once

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/held_contents.h"

// The X11 CLIPBOARD selection through Qt's xcb platform.
namespace platform {

// Call before the application object exists: the clipboard is X11's, also
// under Wayland (through XWayland). Without an X display Qt falls back to
// Wayland, where only message boxes work, or to the offscreen platform
// instead of aborting, so the programs can still say why.
void ChooseDesktopPlatform();

// False when the application runs without an X display.
bool DesktopReachable();

// False when the application runs without any display to show a box on.
bool MessageBoxesShow();

// Sets and reads the clipboard in this process. What is set here lives only
// as long as the process does; HoldingClipboard keeps it alive longer.
class QtClipboard : public Clipboard {
 public:
  ClipboardStatus SetText(const std::string& text) override;
  ClipboardRead GetText() override;
  ClipboardStatus SetTextAndData(const std::string& text, const ClipboardData& data) override;
  ClipboardRead GetData(const std::string& type) override;
  ClipboardRead GetBoundedData(const std::string& type, std::size_t maxBytes, WorkProgress* progress) override;
  ClipboardRead GetBoundedText(std::size_t maxBytes, WorkProgress* progress) override;
  // The text (under every text target, as SetText offers it) and each data under its own type.
  ClipboardStatus Offer(const HeldContents& contents);
};

}  // namespace platform
