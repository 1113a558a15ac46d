#pragma once

#include <QString>
#include <string>

// Texts in the logic are bytes; only what is shown is converted.
namespace platform {

// For display: invalid UTF-8 shows replacement marks, the bytes stay as they were.
inline QString ToDisplay(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string FromDisplay(const QString& text) { return text.toUtf8().toStdString(); }

// Message texts break lines with CR LF; a label wants a plain line feed.
inline QString MessageForDisplay(const std::string& bytes) {
  QString text = ToDisplay(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace platform
