#include "platform/clipboard/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>
#include <limits>

#include "platform/clipboard/qt_platform_choice.h"
#include "platform/clipboard/x_selection_reader.h"

namespace platform {
namespace {

// Qt reads a file list copied in a file manager as a text too (its
// addresses, a line each); only what the owner offers as text is one.
bool OffersText(const QMimeData& data) {
  const QString plain = QStringLiteral("text/plain");
  for (const QString& format : data.formats()) {
    if (format == plain || format.startsWith(plain + QLatin1Char(';'))) return true;
  }
  return false;
}

// What a read of the selection comes to.
ClipboardRead FromSelection(SelectionRead read) {
  switch (read.end) {
    case SelectionEnd::Read:
      return {ClipboardStatus::Ok, std::move(read.bytes)};
    case SelectionEnd::Refused:
      // Offered but not given: the text beside it may still be.
      return {ClipboardStatus::NoText, {}};
    case SelectionEnd::TooLarge:
      return {ClipboardStatus::TooLarge, {}};
    case SelectionEnd::Stopped:
      return {ClipboardStatus::Stopped, {}};
    case SelectionEnd::NoDisplay:
    case SelectionEnd::NoAnswer:
      break;
  }
  return {ClipboardStatus::CannotOpen, {}};
}

}  // namespace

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
  if (data == nullptr || !OffersText(*data)) return {ClipboardStatus::NoText, {}};
  return {ClipboardStatus::Ok, data->text().toUtf8().toStdString()};
}

ClipboardRead QtClipboard::GetData(const std::string& type) {
  return GetBoundedData(type, std::numeric_limits<std::size_t>::max(), nullptr);
}

ClipboardRead QtClipboard::GetBoundedData(const std::string& type, std::size_t maxBytes, WorkProgress* progress) {
  if (!DesktopReachable()) return {ClipboardStatus::NoDisplay, {}};
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  const QString format = QString::fromStdString(type);
  if (data == nullptr || !data->hasFormat(format)) return {ClipboardStatus::NoText, {}};
  // What this process offers is at hand; asked of itself on the display, it would not answer while it waits.
  if (clipboard->ownsClipboard()) {
    const QByteArray bytes = data->data(format);
    if (static_cast<std::size_t>(bytes.size()) > maxBytes) return {ClipboardStatus::TooLarge, {}};
    return {ClipboardStatus::Ok, bytes.toStdString()};
  }
  // Qt would read it whole, at any size, without a word to the window.
  return FromSelection(ReadSelection(type, maxBytes, progress));
}

ClipboardRead QtClipboard::GetBoundedText(std::size_t maxBytes, WorkProgress* progress) {
  if (!DesktopReachable()) return {ClipboardStatus::NoDisplay, {}};
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !OffersText(*data)) return {ClipboardStatus::NoText, {}};
  if (clipboard->ownsClipboard()) return WithinBound(GetText(), maxBytes);
  // Every X program of the desktop offers its text as UTF8_STRING; one that
  // does not is read as Qt reads it.
  ClipboardRead read = FromSelection(ReadSelection("UTF8_STRING", maxBytes, progress));
  return read.status == ClipboardStatus::NoText ? WithinBound(GetText(), maxBytes) : read;
}

}  // namespace platform
