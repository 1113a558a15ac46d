// Builds each real window of Branchwick with sample contents and saves a
// picture of it: window_screenshots <folder> [<name prefix>]. Run it under a display.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "EXE/commands/source_input.h"
#include "EXE/plan/app_state.h"
#include "EXE/windows/main_window.h"
#include "EXE/windows/plan_list_view.h"
#include "EXE/windows/rename_dialog.h"
#include "EXE/windows/serial_dialog.h"
#include "EXE/windows/version_dialog.h"
#include "platform/qt/qt_look.h"

namespace {

// Saves the window's picture as prefix + name in the folder.
bool Save(QWidget& window, const QString& folder, const QString& prefix, const QString& name) {
  // Showing the window only queues its layout and paint events, so they are run before the grab.
  // The result is false when the picture cannot be written, for example because the folder does
  // not exist.
  window.show();
  QApplication::processEvents();
  return window.grab().save(QDir(folder).filePath(prefix + name));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // QApplication has already taken its own options out of argc, so "-platform offscreen out"
  // counts as one argument here.
  if (argc != 2 && argc != 3) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString prefix = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
  platform::PrepareApplication(app, QStringLiteral(":/branchwick/branchwick.svg"));

  AppState state;
  commands::StartUp(state);
  state.form.txtPath = {"/home/u/仕事/2026年度", "/home/u/新しい案件"};
  state.form.LstFolder.AddSortedBatch({"/01 企画", "/01 企画/議事録", "/01 企画/見積", "/02 設計", "/02 設計/図面",
                                       "/03 製造", "/04 検査", "/05 納品"});
  // The dialogs below are stack objects with form1 as parent. Declared after it, they are
  // destroyed before it, so the parent never tries to delete them.
  MainWindow form1(state);
  form1.LstFolder->setCurrentIndex(form1.LstFolder->model()->index(1, 0));
  bool saved = Save(form1, folder, prefix, QStringLiteral("form1.png"));

  SerialSession serialSession = commands::OpenSerialSession();
  SerialDialog form2(serialSession, state, &form1);
  // Save stands to the left of &&, so this picture is still taken when an earlier one failed.
  saved = Save(form2, folder, prefix, QStringLiteral("form2.png")) && saved;
  form2.hide();

  // Set before the session is opened, because the session is made from this state.
  state.selectedLeaf = "/議事録";
  RenameSession session = commands::OpenRenameSession(state);
  RenameDialog form3(session, state, &form1);
  saved = Save(form3, folder, prefix, QStringLiteral("form3.png")) && saved;
  form3.hide();

  VersionDialog form4(&form1);
  saved = Save(form4, folder, prefix, QStringLiteral("form4.png")) && saved;
  return saved ? 0 : 1;
}
