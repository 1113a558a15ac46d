// Main of the widget tests: one QApplication on the offscreen platform, with
// the suite's translations, for every test of the program.
#include <gtest/gtest.h>

#include <QApplication>

#include "qt_look.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QString());
  return RUN_ALL_TESTS();
}
