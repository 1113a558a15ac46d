/*
 * Keeps clipboard contents in plain members that a test can read or preset. Setting status to
 * anything but Ok makes each call report that status, with the held contents left as they were.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/clipboard/clipboard.h"

// A clipboard in memory, for the logic tests; the X clipboard has tests of its own.
class FakeClipboard : public platform::Clipboard {
 public:
  platform::ClipboardStatus SetText(const std::string& text) override {
    // Counts attempts, including refused ones and those made through SetTextAndData.
    ++sets;
    if (status != platform::ClipboardStatus::Ok) return status;
    held = text;
    return status;
  }
  platform::ClipboardRead GetText() override {
    if (status != platform::ClipboardStatus::Ok) return {status, {}};
    return {platform::ClipboardStatus::Ok, held};
  }
  platform::ClipboardStatus SetTextAndData(const std::string& text, const platform::ClipboardData& data) override {
    const platform::ClipboardStatus set = SetText(text);
    // Stored only once the text was accepted, so a refusal changes neither.
    if (set == platform::ClipboardStatus::Ok) heldData = data;
    return set;
  }
  platform::ClipboardRead GetData(const std::string& type) override {
    if (status != platform::ClipboardStatus::Ok) return {status, {}};
    // Data of another type counts as absent.
    if (!heldData || heldData->type != type) return {platform::ClipboardStatus::NoText, {}};
    return {platform::ClipboardStatus::Ok, heldData->bytes};
  }

  platform::ClipboardStatus status = platform::ClipboardStatus::Ok;
  std::string held;
  std::optional<platform::ClipboardData> heldData;
  int sets = 0;
};
