#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>

class QCheckBox;
class QLabel;
class QPushButton;

// The look that Setup's and Uninstall's Form1 share: a fixed, centred
// window without minimise and maximise boxes, twip positions, the label
// font, the dark red notice, buttons that Enter and Esc never press.
namespace form_look {

inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Fixes the client area at a size in twips and centres the window.
void fixClientArea(QWidget& window, int width, int height);

// A label in the label font; its text is plain text.
QLabel& label(QWidget& window, const char* name, const QString& text, int left, int top, int width, int height);

void makeBold(QWidget& widget);

// A bold dark red label of the notice at the top.
QLabel& notice(QWidget& window, const char* name, const QString& text, int left, int top, int width, int height);

QPushButton& button(QWidget& window, const char* name, const QString& text, int left, int top, int width,
                    int height);

// A check box in the label font; never narrower than its text, which the
// width it was laid out for only just held in MS PGothic.
QCheckBox& checkBox(QWidget& window, const char* name, const QString& text, int left, int top, int width,
                    int height);

void setTabOrder(std::initializer_list<QWidget*> order);

}  // namespace form_look
