#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>

class QCheckBox;
class QLabel;
class QPushButton;

// The look that Setup's and Uninstall's Form1 share: a fixed, centred
// window without minimise and maximise boxes, twip positions, the label
// font, the dark red notice, buttons that only a focused Enter or Space presses.
namespace form_look {

inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Before its controls: the title, the label font for every control, a window to assistive technologies.
void prepareWindow(QWidget& window, const QString& title);

// Once its controls are placed: fixes the client area, designed in twips, at
// the size the controls need, and centres the window.
void fixClientArea(QWidget& window, int width, int height);

// A label in the label font; its text is plain text.
QLabel& label(QWidget& window, const char* name, const QString& text, int left, int top, int width, int height);

void makeBold(QWidget& widget);

// A bold dark red label of the notice at the top, lightened where the window is dark.
QLabel& notice(QWidget& window, const char* name, const QString& text, int left, int top, int width, int height);

QPushButton& button(QWidget& window, const char* name, const QString& text, int left, int top, int width,
                    int height);

// A check box; fixClientArea makes it as large as its text needs.
QCheckBox& checkBox(QWidget& window, const char* name, const QString& text, int left, int top, int width,
                    int height);

void setTabOrder(std::initializer_list<QWidget*> order);

}  // namespace form_look
