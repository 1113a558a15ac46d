#pragma once

#include <QColor>
#include <QFont>

class QAbstractButton;
class QApplication;
class QLabel;
class QLineEdit;
class QWidget;

// What every window of the suite shares: translations, fonts, sizes in twips.
namespace platform {

// Loads Qt's own Japanese translations, and ours for the strings Qt's lack,
// so standard buttons and dialogs read in Japanese.
void PrepareApplication(QApplication& app, const QString& iconResource);

// The label font: MS PGothic or a metric-compatible Gothic, 9.75 pt.
QFont LabelFont();

// Twips (1/1440 inch) to pixels at the widget's logical DPI.
int TwipsToPixels(const QWidget& widget, int twips);

// Places a widget at left, top, width x height given in twips. The design's
// size is a minimum: FitToContent may make the control larger.
void PlaceInTwips(QWidget& widget, int left, int top, int width, int height);

// Gives the form (its client area designed as width x height twips) and the
// controls placed in it their final geometry: every control at least as
// large as its text needs in the font it really uses, no two controls
// overlapping, all of them inside their parent. Where the design's sizes are
// too small, positions are stretched evenly along that axis, so the controls
// keep their places relative to each other; the form grows with them.
void FitToContent(QWidget& form, int width, int height);

// The label captions the box: an assistive technology names the box by it.
void Caption(QLabel& label, QWidget& box);

// Shows a text in a box from its start, as a user reads it.
void ShowText(QLineEdit& box, const QString& text);

// Enter presses a focused button as Space does, though it is not a default button.
void PressOnEnter(QAbstractButton& button);

// WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& first, const QColor& second);

// The wanted colour, or the nearest lighter or darker one that reads at 4.5:1 on the background.
QColor ReadableOn(const QColor& wanted, const QColor& background);

}  // namespace platform
