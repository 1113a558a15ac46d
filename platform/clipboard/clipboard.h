#pragma once

#include <cstddef>
#include <string>

#include "platform/work_progress.h"

// The desktop clipboard's plain text, as the Send To tools use it.
namespace platform {

enum class ClipboardStatus {
  Ok,
  NoDisplay,   // no desktop to reach at all
  CannotOpen,  // the desktop is there but the text could not be set or read
  NoText,      // the clipboard is empty or offers no text (GetData: not that type, or its owner would not give it)
  TooLarge,    // GetBoundedData: more bytes than its bound
  Stopped,     // GetBoundedData: the user asked to stop while they came
};

struct ClipboardRead {
  ClipboardStatus status = ClipboardStatus::NoText;
  std::string text;  // UTF-8 (GetData: the bytes as they were set); empty unless status is Ok
};

// Bytes under a clipboard type of their own, offered beside the text, so that
// a program that knows the type gets them exactly as they were set.
struct ClipboardData {
  std::string type;  // a MIME type
  std::string bytes;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Replaces whatever the clipboard held. Whether the text outlives the
  // program depends on the implementation (see HoldingClipboard).
  virtual ClipboardStatus SetText(const std::string& text) = 0;
  virtual ClipboardRead GetText() = 0;

  // Replaces whatever the clipboard held by the text and the data at once. A
  // clipboard of text alone cannot.
  virtual ClipboardStatus SetTextAndData(const std::string& /*text*/, const ClipboardData& /*data*/) {
    return ClipboardStatus::CannotOpen;
  }
  // The bytes held under `type`; NoText when the clipboard offers no such type.
  virtual ClipboardRead GetData(const std::string& /*type*/) { return {ClipboardStatus::NoText, {}}; }
  // GetData within a bound: TooLarge when the bytes come to more than
  // `maxBytes`, found before more than that is held where the clipboard
  // sends in pieces. `progress` (may be null) is told while they come, and a
  // stop asked there ends the read.
  virtual ClipboardRead GetBoundedData(const std::string& type, std::size_t maxBytes, WorkProgress* /*progress*/) {
    return WithinBound(GetData(type), maxBytes);
  }
  // GetText within a bound, as GetBoundedData.
  virtual ClipboardRead GetBoundedText(std::size_t maxBytes, WorkProgress* /*progress*/) {
    return WithinBound(GetText(), maxBytes);
  }

 protected:
  static ClipboardRead WithinBound(ClipboardRead read, std::size_t maxBytes) {
    if (read.status == ClipboardStatus::Ok && read.text.size() > maxBytes) return {ClipboardStatus::TooLarge, {}};
    return read;
  }
};

}  // namespace platform
