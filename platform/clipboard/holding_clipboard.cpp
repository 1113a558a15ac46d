#include "platform/clipboard/holding_clipboard.h"

#include "platform/clipboard/holder_launch.h"

namespace platform {
namespace {
// The running program's own file, whatever the current folder is.
constexpr char kOwnProgram[] = "/proc/self/exe";
}  // namespace

ClipboardStatus HoldingClipboard::SetText(const std::string& text) {
  if (!DesktopReachable()) return ClipboardStatus::NoDisplay;
  return LaunchClipboardHolder(kOwnProgram, text) ? ClipboardStatus::Ok : ClipboardStatus::CannotOpen;
}

ClipboardRead HoldingClipboard::GetText() { return reader_.GetText(); }

}  // namespace platform
