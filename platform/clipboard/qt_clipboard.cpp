/*
 * Sets and reads the X11 clipboard through Qt's application object, which must exist before
 * anything here but ChooseDesktopPlatform is called. Both setters end in Offer, and setters and
 * getters alike first ask DesktopReachable, so on a platform other than xcb they answer NoDisplay
 * without touching the clipboard.
 */
#include "platform/clipboard/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>

#include "platform/clipboard/qt_platform_choice.h"

namespace platform {

void ChooseDesktopPlatform() {
  // Qt reads this variable while the application object is constructed; a value already in the
  // environment is overwritten.
  qputenv("QT_QPA_PLATFORM", QtPlatformsToTry(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR")).c_str());
}

// Compares the platform Qt really loaded, so a fallback to Wayland counts as unreachable.
bool DesktopReachable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool MessageBoxesShow() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

ClipboardStatus QtClipboard::SetText(const std::string& text) { return Offer({text, {}}); }

ClipboardStatus QtClipboard::SetTextAndData(const std::string& text, const ClipboardData& data) {
  return Offer({text, {data}});
}

ClipboardStatus QtClipboard::Offer(const HeldContents& contents) {
  if (!DesktopReachable()) return ClipboardStatus::NoDisplay;
  auto* mime = new QMimeData;
  // The explicit size keeps zero bytes inside the text.
  mime->setText(QString::fromUtf8(contents.text.data(), static_cast<qsizetype>(contents.text.size())));
  for (const ClipboardData& data : contents.data) {
    mime->setData(QString::fromStdString(data.type),
                  QByteArray(data.bytes.data(), static_cast<qsizetype>(data.bytes.size())));
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The clipboard takes ownership of the object, so it is not deleted here.
  clipboard->setMimeData(mime, QClipboard::Clipboard);
  // setMimeData returns nothing; ownership afterwards is the sign of success.
  return clipboard->ownsClipboard() ? ClipboardStatus::Ok : ClipboardStatus::CannotOpen;
}

ClipboardRead QtClipboard::GetText() {
  if (!DesktopReachable()) return {ClipboardStatus::NoDisplay, {}};
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !data->hasText()) return {ClipboardStatus::NoText, {}};
  return {ClipboardStatus::Ok, data->text().toUtf8().toStdString()};
}

}  // namespace platform

namespace platform {

ClipboardRead QtClipboard::GetData(const std::string& type) {
  if (!DesktopReachable()) return {ClipboardStatus::NoDisplay, {}};
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  const QString format = QString::fromStdString(type);
  if (data == nullptr || !data->hasFormat(format)) return {ClipboardStatus::NoText, {}};
  // The bytes skip QString, so data that is not UTF-8 comes back unchanged.
  return {ClipboardStatus::Ok, data->data(format).toStdString()};
}

}  // namespace platform
