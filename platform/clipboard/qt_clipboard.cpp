#include "platform/clipboard/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>

#include "platform/clipboard/qt_platform_choice.h"

namespace platform {

void ChooseDesktopPlatform() {
  qputenv("QT_QPA_PLATFORM", QtPlatformsToTry(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR")).c_str());
}

bool DesktopReachable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool MessageBoxesShow() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

ClipboardStatus QtClipboard::SetText(const std::string& text) {
  if (!DesktopReachable()) return ClipboardStatus::NoDisplay;
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QClipboard::Clipboard);
  return clipboard->ownsClipboard() ? ClipboardStatus::Ok : ClipboardStatus::CannotOpen;
}

ClipboardRead QtClipboard::GetText() {
  if (!DesktopReachable()) return {ClipboardStatus::NoDisplay, {}};
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !data->hasText()) return {ClipboardStatus::NoText, {}};
  return {ClipboardStatus::Ok, data->text().toUtf8().toStdString()};
}

}  // namespace platform
