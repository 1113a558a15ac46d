#include "qt_look.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace platform {

void PrepareApplication(QApplication& app, const QString& iconResource) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* catalog : {"qtbase_ja", "qt_ja"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromLatin1(catalog), folder)) {
      QApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  app.setWindowIcon(QIcon(iconResource));
}

QFont LabelFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});
  font.setPointSizeF(9.75);
  return font;
}

int TwipsToPixels(const QWidget& widget, int twips) {
  return (twips * widget.logicalDpiX() + 720) / 1440;
}

void PlaceInTwips(QWidget& widget, int left, int top, int width, int height) {
  const QWidget& measure = widget.parentWidget() ? *widget.parentWidget() : widget;
  widget.setGeometry(TwipsToPixels(measure, left), TwipsToPixels(measure, top),
                     TwipsToPixels(measure, width), TwipsToPixels(measure, height));
}

}  // namespace platform
