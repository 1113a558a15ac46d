#include "platform/clipboard/holding_clipboard.h"

#include "platform/clipboard/holder_launch.h"
#include "platform/file_system.h"

namespace platform {
namespace {
// The running program's own file, whatever the current folder is.
constexpr char kOwnProgram[] = "/proc/self/exe";
}  // namespace

ClipboardStatus HoldingClipboard::SetText(const std::string& text) { return Hold({text, {}}); }

ClipboardStatus HoldingClipboard::SetTextAndData(const std::string& text, const ClipboardData& data) {
  return Hold({text, {data}});
}

ClipboardStatus HoldingClipboard::Hold(const HeldContents& contents) {
  if (!DesktopReachable()) return ClipboardStatus::NoDisplay;
  // Started through the link, which reaches the file even when it was replaced meanwhile, but named
  // by the file's own path, so that a process list shows the program a user knows.
  const std::string name = RunningProgramPath().value_or(kOwnProgram);
  return LaunchClipboardHolder(kOwnProgram, name, PackHeldContents(contents)) ? ClipboardStatus::Ok
                                                                              : ClipboardStatus::CannotOpen;
}

ClipboardRead HoldingClipboard::GetText() { return reader_.GetText(); }

ClipboardRead HoldingClipboard::GetData(const std::string& type) { return reader_.GetData(type); }

ClipboardRead HoldingClipboard::GetBoundedData(const std::string& type, std::size_t maxBytes, WorkProgress* progress) {
  return reader_.GetBoundedData(type, maxBytes, progress);
}

ClipboardRead HoldingClipboard::GetBoundedText(std::size_t maxBytes, WorkProgress* progress) {
  return reader_.GetBoundedText(maxBytes, progress);
}

}  // namespace platform
