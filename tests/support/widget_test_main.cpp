// Main of the widget tests: one QApplication on the offscreen platform, with
// the suite's translations, for every test of the program. With
// BRANCHWICK_TEST_FONT_FILES (font files separated by ':') the program sees
// those fonts and no others, so a test can run the windows in one given font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/qt/qt_look.h"

namespace {

// A fontconfig setup offering only the given files; it lives as long as the directory.
std::unique_ptr<QTemporaryDir> OfferOnlyFonts(const QString& fontFiles) {
  auto folder = std::make_unique<QTemporaryDir>();
  const QDir fonts(folder->filePath(QStringLiteral("fonts")));
  QDir().mkpath(fonts.path());
  for (const QString& file : fontFiles.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    QFile::link(file, fonts.filePath(QFileInfo(file).fileName()));
  }
  QFile config(folder->filePath(QStringLiteral("fonts.conf")));
  if (!config.open(QIODevice::WriteOnly)) return folder;
  config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                              "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                   .arg(fonts.path(), folder->filePath(QStringLiteral("cache")))
                   .toUtf8());
  config.close();
  qputenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit());
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QTemporaryDir> fonts;
  if (qEnvironmentVariableIsSet("BRANCHWICK_TEST_FONT_FILES")) {
    fonts = OfferOnlyFonts(qEnvironmentVariable("BRANCHWICK_TEST_FONT_FILES"));
  }
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QString());
  return RUN_ALL_TESTS();
}
