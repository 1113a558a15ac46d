// Main of the window tests on the real X display: Qt on xcb, so the windows
// use the display's clipboard. The test program is also the holder that keeps
// a copied plan alive, as Branchwick is.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "platform/clipboard/clipboard_holder.h"
#include "platform/clipboard/qt_clipboard.h"
#include "platform/qt/qt_look.h"

int main(int argc, char** argv) {
  if (platform::IsClipboardHolderCall(argc, argv)) {
    int holderArgc = 1;
    return platform::RunClipboardHolder(holderArgc, argv);
  }
  testing::InitGoogleTest(&argc, argv);
  platform::ChooseDesktopPlatform();
  QApplication app(argc, argv);
  if (!platform::DesktopReachable()) {
    std::fprintf(stderr, "these tests need an X display (DISPLAY)\n");
    return 1;
  }
  platform::PrepareApplication(app, QString());
  return RUN_ALL_TESTS();
}
