// Main of the widget tests: one QApplication on the offscreen platform, with
// the suite's translations, for every test of the program. With
// BRANCHWICK_TEST_FONT_FILES (font files separated by ':') the program sees
// those fonts and no others, so a test can run the windows in one given font.
// With BRANCHWICK_TEST_SCREEN (WIDTHxHEIGHT in pixels, optionally @DPI) the one
// screen has that size and logical DPI.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

// The offscreen platform with one screen as `screen` says; the file lives as long as the directory.
std::unique_ptr<QTemporaryDir> OfferScreen(const QString& screen) {
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)(?:@(\\d+))?$")).match(screen);
  if (!size.hasMatch()) qFatal("BRANCHWICK_TEST_SCREEN is WIDTHxHEIGHT[@DPI], not %s", qPrintable(screen));
  const int dpi = size.captured(3).isEmpty() ? 96 : size.captured(3).toInt();
  const QJsonObject one{{QStringLiteral("name"), QStringLiteral("test")},
                        {QStringLiteral("x"), 0},
                        {QStringLiteral("y"), 0},
                        {QStringLiteral("width"), size.captured(1).toInt()},
                        {QStringLiteral("height"), size.captured(2).toInt()},
                        {QStringLiteral("logicalDpi"), dpi},
                        {QStringLiteral("logicalBaseDpi"), 96},
                        {QStringLiteral("dpr"), 1.0}};
  auto folder = std::make_unique<QTemporaryDir>();
  QFile config(folder->filePath(QStringLiteral("screens.json")));
  if (!config.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(config.fileName()));
  config.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{one}}}).toJson());
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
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
  std::unique_ptr<QTemporaryDir> screen;
  if (qEnvironmentVariableIsSet("BRANCHWICK_TEST_SCREEN")) {
    screen = OfferScreen(qEnvironmentVariable("BRANCHWICK_TEST_SCREEN"));
  }
  // The answers 名前の入力 remembers stay with the test, never in the user's state folder,
  // and so do the settings, Qt's file dialog's among them.
  const QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QString());
  return RUN_ALL_TESTS();
}
