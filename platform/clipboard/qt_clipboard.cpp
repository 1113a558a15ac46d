#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

void ChooseDesktopPlatform() { qputenv("QT_QPA_PLATFORM", "xcb;offscreen"); }

bool DesktopReachable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

ClipboardStatus QtClipboard::SetText(const std::string& text) {
  if (!DesktopReachable()) return ClipboardStatus::NoDisplay;
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                     QClipboard::Clipboard);
  return clipboard->ownsClipboard() ? ClipboardStatus::Ok : ClipboardStatus::CannotOpen;
}

ClipboardRead QtClipboard::GetText() {
  if (!DesktopReachable()) return {ClipboardStatus::NoDisplay, {}};
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !data->hasText()) return {ClipboardStatus::NoText, {}};
  return {ClipboardStatus::Ok, data->text().toUtf8().toStdString()};
}

}  // namespace platform
