#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The look every Branchwick window shares: twips placing, fixed sizes,
// centring, and buttons that Enter and Esc never press.
namespace form_layout {

QLabel* AddLabel(QWidget* parent, const QString& text, bool bold, int left, int top, int width, int height);
QLineEdit* AddTextBox(QWidget* parent, const QString& text, int left, int top, int width, int height);
// Never a default button: Enter in a text box presses nothing, Enter on the focused button presses it.
QPushButton* AddButton(QWidget* parent, const QString& text, int left, int top, int width, int height);

// Puts the window in the middle of the screen it is on.
void CentreOnScreen(QWidget& window);

}  // namespace form_layout

// A dialog of the suite: fixed, centred, application-modal, owned by its
// window (so not in the task bar). Esc does not close it; without a close
// box it closes only through its own buttons.
class FormDialog : public QDialog {
 public:
  FormDialog(QWidget* owner, const QString& caption, bool closeBox, int width, int height);

 protected:
  // Once every control is placed: the final sizes for the fonts in use.
  void FitToContent();
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool closeBox_;
  int width_;
  int height_;
};
