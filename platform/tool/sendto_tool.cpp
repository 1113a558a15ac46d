#include "platform/tool/sendto_tool.h"

#include <QApplication>

#include "platform/clipboard/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/thread_refusal.h"
#include "platform/tool/terminal_dialogs.h"
#include "shared/shared_messages.h"

namespace platform {

int RunSendToTool(const char* program, const std::string& caption,
                  const std::function<bool(platform::UserDialogs&)>& run) {
  platform::EndWhenThreadsRefused(caption, shared_message::kNoThreads);
  platform::ChooseDesktopPlatform();
  int argc = 1;
  char* argv[] = {const_cast<char*>(program), nullptr};
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QString());
  bool done;
  if (platform::MessageBoxesShow()) {
    platform::QtDialogs dialogs(QString::fromStdString(caption), nullptr);
    done = run(dialogs);
  } else {
    platform::TerminalDialogs dialogs(caption);
    done = run(dialogs);
  }
  return done ? 0 : 1;
}

}  // namespace platform
