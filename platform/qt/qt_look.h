#pragma once

#include <QFont>

class QApplication;
class QWidget;

// What every window of the suite shares: translations, fonts, sizes in twips.
namespace platform {

// Loads Qt's own Japanese translations so standard buttons and dialogs read in Japanese.
void PrepareApplication(QApplication& app, const QString& iconResource);

// The label font: MS PGothic or a metric-compatible Gothic, 9.75 pt.
QFont LabelFont();

// Twips (1/1440 inch) to pixels at the widget's logical DPI.
int TwipsToPixels(const QWidget& widget, int twips);

// Places a widget at left, top, width x height given in twips.
void PlaceInTwips(QWidget& widget, int left, int top, int width, int height);

}  // namespace platform
