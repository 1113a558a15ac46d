#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The look every window of the suite shares: twips placing, fixed sizes,
// centring, the label font, the dark red notice, and buttons that Enter and
// Esc never press. A name given to a control becomes its object name.
namespace form_layout {

// A main window without minimise and maximise boxes.
inline constexpr Qt::WindowFlags kFixedWindowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Before its controls: the title, the label font for every control, a window to assistive technologies.
void PrepareWindow(QWidget& window, const QString& title);

// Once its controls are placed: fixes the client area, designed in twips, at
// the size the controls need, and centres the window.
void FixClientArea(QWidget& window, int width, int height);

// A label in the label font; its text is plain text.
QLabel* AddLabel(QWidget* parent, const QString& text, bool bold, int left, int top, int width, int height,
                 const char* name = nullptr);
// A bold dark red label of the notice at the top, lightened where the window is dark.
QLabel* AddNotice(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  const char* name = nullptr);
QLineEdit* AddTextBox(QWidget* parent, const QString& text, int left, int top, int width, int height,
                      const char* name = nullptr);
// Never a default button: Enter in a text box presses nothing, Enter on the focused button presses it.
QPushButton* AddButton(QWidget* parent, const QString& text, int left, int top, int width, int height,
                       const char* name = nullptr);
// A check box; FixClientArea makes it as large as its text needs.
QCheckBox* AddCheckBox(QWidget* parent, const QString& text, int left, int top, int width, int height,
                       const char* name = nullptr);
// A frame with its caption on the border; the options inside it are placed relative to it.
QGroupBox* AddFrame(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                    const char* name = nullptr);
// An option button; the options in one frame exclude each other.
QRadioButton* AddOption(QWidget* frame, const QString& text, int left, int top, int width, int height,
                        const char* name = nullptr);

// Tab goes through the controls in this order.
void SetTabOrder(std::initializer_list<QWidget*> order);

// Puts the window in the middle of the screen it is on, its title bar never
// above the screen's free area.
void CentreOnScreen(QWidget& window);

// Where the screen's free area is lower than the window, `yielding` (a list in
// `client`) gives up the height missing, down to a few rows, and the controls
// below it move up with the window's bottom. Where the screen has room the
// window keeps the height its content was fitted to.
void FitHeightToScreen(QWidget& window, QWidget& client, QWidget& yielding);

// A window of Qt's own (the folder picker), each time it shows: no larger than
// the screen's free area, and centred on it.
void KeepOnScreen(QWidget& window);

// A dialog of Qt's own (a file dialog, the folder picker, a name asked for):
// in the forms' Japanese font, as the names in it are Japanese as often as
// not and the desktop's font may lack them, and kept on the screen, as Qt's
// own dialogs open larger than a small screen at a large scale.
void PrepareQtDialog(QDialog& dialog);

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
