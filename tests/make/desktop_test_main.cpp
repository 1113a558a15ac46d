// Main of the tests that use the real X clipboard in this process: Qt on xcb,
// on the display the test command started.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>

#include "platform/clipboard/qt_clipboard.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform::ChooseDesktopPlatform();
  QGuiApplication app(argc, argv);
  if (!platform::DesktopReachable()) {
    std::fprintf(stderr, "these tests need an X display (DISPLAY)\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
