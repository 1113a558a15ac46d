#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "EXE/commands/source_input.h"
#include "EXE/plan/app_state.h"
#include "EXE/windows/main_window.h"
#include "EXE/windows/plan_list_view.h"
#include "EXE/windows/serial_dialog.h"
#include "tests/support/modal_driver.h"

// The file dialog takes the name in its box as a user's Enter does: it asks
// beside the window thread whether the name is a folder, so the step waits
// until the dialog has closed (or gone into that folder).
inline void AcceptFileName(QFileDialog& dialog, const QString& name) {
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(box, nullptr);
  box->setText(name);
  QMetaObject::invokeMethod(&dialog, "accept");
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible() || box->text().isEmpty(), 10000);
}

// A started Branchwick with its main window shown and a driver for the
// modal windows that open.
class MainWindowTest : public testing::Test {
 protected:
  // `presses` answer the message boxes to come, in order; OK once there are none.
  explicit MainWindowTest(std::deque<QMessageBox::StandardButton> presses = {}) : driver(std::move(presses)) {
    commands::StartUp(state);
    form1 = std::make_unique<MainWindow>(state);
    form1->show();
  }

  void TearDown() override {
    EXPECT_EQ(driver.unexpected, std::vector<std::string>{});
    EXPECT_TRUE(driver.AllStepsTaken());
  }

  void SetPlan(const std::vector<std::string>& entries) { state.form.LstFolder.AddSortedBatch(entries); }

  // A click on the entry at `row`.
  void ClickEntry(int row) {
    const QRect rect = form1->LstFolder->visualRect(form1->LstFolder->model()->index(row, 0));
    QTest::mouseClick(form1->LstFolder->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  }

  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form1->LstFolder, key, modifiers);
  }

  // A right click on the entry at `row`, or on the empty part of the list.
  void RightClick(int row = -1) {
    const QPoint at = row < 0 ? QPoint(5, form1->LstFolder->viewport()->height() - 5)
                              : form1->LstFolder->visualRect(form1->LstFolder->model()->index(row, 0)).center();
    QTest::mouseClick(form1->LstFolder->viewport(), Qt::RightButton, Qt::NoModifier, at);
  }

  // The data dropped on the list, as a drag ends there.
  void Drop(const QMimeData& data) {
    QWidget* viewport = form1->LstFolder->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QTest::qWait(20);
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < state.form.LstFolder.Count(); ++i) entries.push_back(state.form.LstFolder.TextAt(i));
    return entries;
  }

  // What the list view shows in row `row`.
  QString Shown(int row) const { return form1->LstFolder->model()->index(row, 0).data().toString(); }

  AppState state;
  std::unique_ptr<MainWindow> form1;
  ModalDriver driver;
};

// The fields of Form2 as the user sets them before OK.
struct SerialFields {
  QString name = QStringLiteral("test");
  QString count = QStringLiteral("01");
  int digits = 0;  // cmbLen index
  bool numberAfter = false;
  bool numbered = true;
};

inline void FillSerialDialog(SerialDialog& dialog, const SerialFields& fields) {
  dialog.txtName->clear();
  QTest::keyClicks(dialog.txtName, fields.name);
  (fields.numbered ? dialog.OptNoFlag[0] : dialog.OptNoFlag[1])->click();
  if (fields.numbered) {
    dialog.txtCnt->setText(fields.count);
    dialog.cmbLen->setCurrentIndex(fields.digits);
    (fields.numberAfter ? dialog.OptNo[1] : dialog.OptNo[0])->click();
  }
}

inline SerialDialog& AsSerialDialog(QWidget* modal) {
  auto* dialog = dynamic_cast<SerialDialog*>(modal);
  EXPECT_NE(dialog, nullptr);
  return *dialog;
}

// A step of the driver: fill Form2 and press OK.
inline ModalDriver::Step SerialOk(SerialFields fields = {}) {
  return [fields](QWidget* modal) {
    SerialDialog& dialog = AsSerialDialog(modal);
    FillSerialDialog(dialog, fields);
    dialog.btnOK->click();
  };
}

inline ModalDriver::Step SerialCancel() {
  return [](QWidget* modal) { AsSerialDialog(modal).btnCancel->click(); };
}
