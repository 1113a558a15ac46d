#pragma once

#include <string>

#include "platform/clipboard/clipboard.h"

// A clipboard in memory, for the logic tests; the X clipboard has tests of its own.
class FakeClipboard : public platform::Clipboard {
 public:
  platform::ClipboardStatus SetText(const std::string& text) override {
    ++sets;
    if (status != platform::ClipboardStatus::Ok) return status;
    held = text;
    return status;
  }
  platform::ClipboardRead GetText() override {
    if (status != platform::ClipboardStatus::Ok) return {status, {}};
    return {platform::ClipboardStatus::Ok, held};
  }

  platform::ClipboardStatus status = platform::ClipboardStatus::Ok;
  std::string held;
  int sets = 0;
};
