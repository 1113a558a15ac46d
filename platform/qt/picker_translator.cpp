/*
 * Answers Qt's translation requests from a small fixed table, taking the entry whose context and
 * source text both match.
 */
#include "platform/qt/picker_translator.h"

#include <cstring>

namespace platform {

namespace {

struct Translation {
  // Compared byte for byte, as is the source, so both must be spelled exactly as Qt passes them.
  const char* context;
  const char* source;
  const char* japanese;
};

// The type column and the kinds of entries the file system model names.
constexpr Translation kTranslations[] = {
    {"QAbstractFileIconProvider", "Folder", "フォルダー"},
    {"QAbstractFileIconProvider", "File Folder", "フォルダー"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "File", "ファイル"},
    {"QAbstractFileIconProvider", "%1 File", "%1 ファイル"},
    {"QAbstractFileIconProvider", "Alias", "エイリアス"},
    {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
    {"QAbstractFileIconProvider", "Unknown", "不明"},
};

}  // namespace

QString PickerTranslator::translate(const char* context, const char* sourceText, const char*, int) const {
  // strcmp must not be given a null pointer.
  if (context == nullptr || sourceText == nullptr) return {};
  for (const Translation& entry : kTranslations) {
    if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, sourceText) == 0) {
      return QString::fromUtf8(entry.japanese);
    }
  }
  // A null string tells Qt there is no entry here, so it asks the next installed translator.
  return {};
}

}  // namespace platform
