// Saves a picture of 「テンプレートから作成」 for docs/: a few templates of a
// temp folder of its own, one chosen and its word typed. Usage:
// template_window_screenshot OUTPUT.png
#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Make/template_window.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/word_form.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_file_dialogs.h"

namespace {

namespace stdfs = std::filesystem;

void Write(const stdfs::path& file, const char* text) {
  stdfs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void WaitUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  const stdfs::path top = stdfs::temp_directory_path() / ("branchwick-" + std::to_string(::getpid()));
  const stdfs::path templates = top / "data/branchwick/templates";
  Write(templates / "案件/見積.bwplan", "/見積\n/見積/{=顧客}_{yyyy}{mm}{dd}\n/見積/{=顧客}_{yyyy}{mm}{dd}/資料\n");
  Write(templates / "案件/納品.bwplan", "/納品\n/納品/検収\n");
  Write(templates / "月次報告.bwplan", "/{yyyy}年{mm}月\n");
  Write(top / "sys/branchwick/templates/議事録.bwplan", "/議事録\n");
  stdfs::create_directories(top / "案件フォルダ");
  ::setenv("XDG_DATA_HOME", (top / "data").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (top / "sys").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (top / "config").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (top / "state").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  platform::PrepareApplication(app, QString());
  {
    platform::RecordingDialogs dialogs("Branchwick_Create");
    platform::RecordingFileDialogs files;
    const auto fields = [](platform::WordPrompt& prompt) {
      return filled_names::FieldInputs{std::chrono::year{2026} / 4 / 1, prompt};
    };
    template_window::TemplateWindow window({(top / "案件フォルダ").string()}, fields, dialogs, files);
    window.show();
    WaitUntil([&] { return window.Listed(); });
    const auto found = window.trvTemplates->findItems(QStringLiteral("見積"), Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) window.trvTemplates->setCurrentItem(found.front());
    WaitUntil([&] { return window.Ready(); });
    if (!window.frmWords->txtWord.empty()) {
      QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("山田商事"));
      QApplication::sendEvent(window.frmWords->txtWord[0], &typed);
    }
    // The preview numbered under the target, beside the window thread.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    WaitUntil([&] { return std::chrono::steady_clock::now() > settled; });
    window.trvTemplates->setFocus();
    QApplication::processEvents();
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    window.close();
    if (!saved) std::fprintf(stderr, "could not save %s\n", argv[1]);
  }
  stdfs::remove_all(top);
  return 0;
}
