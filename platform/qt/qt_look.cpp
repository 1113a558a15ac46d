/*
 * Sets up translations, locale and icon for the application, and lays out forms whose controls are
 * designed in twips. PlaceInTwips stores the design rectangle on the widget and gives it a
 * provisional geometry; FitToContent later collects these rectangles, measures what the texts need
 * and stretches the design until nothing crowds. Controls must therefore be placed, with their
 * fonts and texts set, before FitToContent runs. Smaller helpers tie captions to boxes, let Enter
 * press a button and find a text colour with enough contrast.
 */
#include "platform/qt/qt_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTranslator>
#include <QWidget>
#include <cmath>
#include <vector>

#include "platform/qt/picker_translator.h"
#include "platform/qt/qt_accessible.h"

namespace platform {
namespace {

// The design's rectangle of a placed control, in twips within its parent.
constexpr char kTwipsProperty[] = "branchwickTwips";

// Takes fractions, since a stretched design no longer falls on whole twips. At 96 dpi, 300 twips
// stretched by 1.01 are 303 * 96 / 1440 = 20.2, so 20 pixels.
int ScaledPixels(const QWidget& widget, double twips) {
  return static_cast<int>(std::lround(twips * widget.logicalDpiX() / 1440.0));
}

// The size a control's text needs; zero along an axis where the design decides.
QSize NeededSize(QWidget& widget) {
  // Style and font settle on polishing; a widget not yet shown could otherwise be measured in the
  // wrong font.
  widget.ensurePolished();
  if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    // The style's own hint has a minimum width far beyond a "..." button.
    const QStyle* style = widget.style();
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
    // TextShowMnemonic leaves the & of a mnemonic out of the width.
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return text + QSize(frame + margin, frame);
  }
  // A line edit scrolls its text, so only its height has to suit the font.
  if (qobject_cast<QLineEdit*>(&widget)) return {0, widget.sizeHint().height()};
  if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
    return frame->title().isEmpty() ? QSize() : QSize(frame->minimumSizeHint().width(), 0);
  }
  // Push buttons have returned above; the abstract buttons left here are others, such as check
  // boxes.
  if (qobject_cast<QLabel*>(&widget) || qobject_cast<QAbstractButton*>(&widget) || qobject_cast<QComboBox*>(&widget)) {
    return widget.sizeHint();
  }
  // An empty QSize holds -1 on both axes, which loses against the design's size in Arrange's qMax.
  return {};
}

// A control's design and needs, measured once and reused in every round of FitToContent.
struct PlacedControl {
  QWidget* widget;
  QRect twips;        // within the parent
  QRect twipsInForm;  // within the form, for telling side by side from one above the other
  QSize needed;
  bool growsAboutCentre;
};

// Neighbours that the design lets overlap by a sliver (one ends a few twips
// after the next begins) are cut apart: the first ends where the second begins.
void TrimDesignedOverlaps(std::vector<PlacedControl>& placed) {
  for (PlacedControl& first : placed) {
    for (const PlacedControl& second : placed) {
      if (&first == &second || first.widget->parentWidget() != second.widget->parentWidget()) continue;
      const QRect overlap = first.twips.intersected(second.twips);
      // Both orders of a pair come by, and only the control further left is cut. With equal left
      // edges neither is.
      if (overlap.isEmpty() || first.twips.x() >= second.twips.x()) continue;
      // Two controls 1000 x 300 in one row, at 0 and 980, overlap by 20 x 300: 80 < 1000 and 300 >
      // 20, so the first now ends at 979 and is 980 wide. A larger overlap stays as designed.
      const bool sliver =
          overlap.width() * 4 < qMin(first.twips.width(), second.twips.width()) && overlap.height() > overlap.width();
      if (!sliver) continue;
      first.twips.setRight(second.twips.left() - 1);
      // FindCrowding tells neighbours apart by twipsInForm, so it has to shrink along with twips.
      first.twipsInForm.setWidth(first.twips.width());
    }
  }
}

std::vector<PlacedControl> PlacedControls(QWidget& form) {
  std::vector<PlacedControl> placed;
  // The search goes down through frames too; widgets that were not placed in twips are passed
  // over.
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    const QVariant twips = widget->property(kTwipsProperty);
    if (!twips.isValid()) continue;
    QRect inForm = twips.toRect();
    for (QWidget* parent = widget->parentWidget(); parent != nullptr && parent != &form;
         parent = parent->parentWidget()) {
      // Each rectangle is relative to its parent, so the offsets of the ancestors add up: 100
      // within a frame at 500 gives 600. An ancestor without a design rectangle adds nothing.
      inForm.translate(parent->property(kTwipsProperty).toRect().topLeft());
    }
    const auto* label = qobject_cast<QLabel*>(widget);
    placed.push_back({widget, twips.toRect(), inForm, NeededSize(*widget),
                      label != nullptr && (label->alignment() & Qt::AlignHCenter)});
  }
  TrimDesignedOverlaps(placed);
  return placed;
}

// Sets every control at the design stretched by sx and sy, grown to its needs.
void Arrange(const std::vector<PlacedControl>& placed, double sx, double sy) {
  for (const PlacedControl& control : placed) {
    const QWidget& measure = *control.widget;
    const int left = ScaledPixels(measure, control.twips.x() * sx);
    const int top = ScaledPixels(measure, control.twips.y() * sy);
    // The size is the distance between two rounded edges, so controls that touch in the design
    // touch on screen. At 96 dpi, 100 twips from 100 run from pixel 7 to 13, where a neighbour at
    // 200 begins; a width rounded by itself would be 7 and overlap it.
    const int width = ScaledPixels(measure, (control.twips.x() + control.twips.width()) * sx) - left;
    const int height = ScaledPixels(measure, (control.twips.y() + control.twips.height()) * sy) - top;
    const int grownWidth = qMax(width, control.needed.width());
    const int grownHeight = qMax(height, control.needed.height());
    // Extra width goes to the right, but to both sides for a centred label, whose text then stays
    // in place. Extra height is split above and below.
    const int shiftLeft = control.growsAboutCentre ? (grownWidth - width) / 2 : 0;
    control.widget->setGeometry(left - shiftLeft, top - (grownHeight - height) / 2, grownWidth, grownHeight);
  }
}

// The part of a parent its controls may use: below a frame's caption text and inside its line.
QRect RoomIn(const QWidget& parent) {
  const auto* frame = qobject_cast<const QGroupBox*>(&parent);
  if (frame == nullptr || frame->title().isEmpty()) return parent.contentsRect();
  // The option is filled by hand because QGroupBox's initStyleOption is protected.
  QStyleOptionGroupBox option;
  option.initFrom(frame);
  option.text = frame->title();
  option.textAlignment = frame->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
  // The caption's text, not the style's padding around it.
  const int captionBottom = caption.top() + frame->fontMetrics().height();
  const int line = option.lineWidth;
  return frame->rect().adjusted(line, captionBottom, -line, -line);
}

QRect InForm(const QWidget& widget, const QWidget& form) { return QRect(widget.mapTo(&form, QPoint()), widget.size()); }

// Ranges that merely touch are disjoint: one from 0 of length 100 and one from 100 on.
bool Disjoint(int firstStart, int firstLength, int secondStart, int secondLength) {
  return firstStart + firstLength <= secondStart || secondStart + secondLength <= firstStart;
}

// The axes on which FitToContent has to stretch further; with neither set, its loop ends.
struct Crowding {
  bool horizontal = false;
  bool vertical = false;
};

// Which axes still lack room: controls overlapping that the design set apart,
// controls reaching out of the room their parent gives them.
Crowding FindCrowding(const std::vector<PlacedControl>& placed, QWidget& form, QSize client, QSize clientTwips) {
  Crowding crowding;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedControl& control = placed[i];
    const QWidget* parent = control.widget->parentWidget();
    const bool onForm = parent == &form;
    const QRect designRoom(QPoint(), onForm ? clientTwips : parent->property(kTwipsProperty).toRect().size());
    // A control that leaves its parent already in the design is not held to the room. A parent
    // without a design rectangle gives an empty one that contains nothing, so its controls are not
    // checked here either.
    if (designRoom.contains(control.twips)) {
      const QRect room = onForm ? QRect(QPoint(), client) : RoomIn(*parent);
      const QRect at = control.widget->geometry();
      if (at.left() < room.left() || at.right() > room.right()) crowding.horizontal = true;
      if (at.top() < room.top() || at.bottom() > room.bottom()) crowding.vertical = true;
    }
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const PlacedControl& other = placed[j];
      // A frame and the controls inside it overlap by nature.
      if (control.widget->isAncestorOf(other.widget) || other.widget->isAncestorOf(control.widget)) continue;
      if (!InForm(*control.widget, form).intersects(InForm(*other.widget, form))) continue;
      const QRect& a = control.twipsInForm;
      const QRect& b = other.twipsInForm;
      // The axis that separates the pair in the design is the one to stretch; if both do, only the
      // horizontal one is. A pair that overlaps on both axes in the design asks for nothing.
      if (Disjoint(a.x(), a.width(), b.x(), b.width())) {
        crowding.horizontal = true;
      } else if (Disjoint(a.y(), a.height(), b.y(), b.height())) {
        crowding.vertical = true;
      }
    }
  }
  return crowding;
}

// Enter on a focused button clicks it; its own handler would leave Enter to a default button.
class EnterPresses : public QObject {
 public:
  // As a child of the button the filter is deleted with it, so nobody else has to own it.
  explicit EnterPresses(QAbstractButton& button) : QObject(&button), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Holding the key down clicks once. The repeats are swallowed as well, or they would travel on
    // and could press a dialog's default button.
    if (!key->isAutoRepeat() && button_.isEnabled()) button_.click();
    return true;
  }

 private:
  QAbstractButton& button_;
};

// Undoes the sRGB curve per channel, then weights the channels; the weights add up to 1, so black
// gives 0 and white 1. Grey 128 gives about 0.216, not one half.
double RelativeLuminance(const QColor& colour) {
  auto channel = [](double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
  const QColor rgb = colour.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// Share 0 gives `from`, 1 gives `to`: a quarter of the way from 200 to 0 is 150. Transparency is
// dropped.
QColor Blend(const QColor& from, const QColor& to, double share) {
  auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

}  // namespace

void PrepareApplication(QApplication& app, const QString& iconResource) {
  // Ours first: a translator installed later is asked first, so Qt's own win where they have one.
  QApplication::installTranslator(new platform::PickerTranslator(&app));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // qt_ja goes in last and is thus asked before qtbase_ja. A catalog that does not load is skipped
  // without an error.
  for (const char* catalog : {"qtbase_ja", "qt_ja"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromLatin1(catalog), folder)) {
      QApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  app.setWindowIcon(QIcon(iconResource));
}

// Qt takes the first family it finds, so the order is the preference. The first two entries are
// the Japanese and the English name of one font.
QFont LabelFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});
  font.setPointSizeF(9.75);
  return font;
}

// Adding 720, half the divisor, rounds to the nearest pixel for lengths from zero up: 100 twips at
// 96 dpi are 6.67, so 7.
int TwipsToPixels(const QWidget& widget, int twips) { return (twips * widget.logicalDpiX() + 720) / 1440; }

void PlaceInTwips(QWidget& widget, int left, int top, int width, int height) {
  // The property keeps the unrounded design, from which FitToContent works; the geometry set below
  // is provisional.
  widget.setProperty(kTwipsProperty, QRect(left, top, width, height));
  const QWidget& measure = widget.parentWidget() ? *widget.parentWidget() : widget;
  widget.setGeometry(TwipsToPixels(measure, left), TwipsToPixels(measure, top), TwipsToPixels(measure, width),
                     TwipsToPixels(measure, height));
}

void FitToContent(QWidget& form, int width, int height) {
  const std::vector<PlacedControl> placed = PlacedControls(form);
  const QSize clientTwips(width, height);
  double sx = 1.0;
  double sy = 1.0;
  QSize client;
  // Small steps, so the form grows hardly more than it must; 200 of them reach
  // seven times the design, far beyond any font's needs.
  constexpr double kStep = 1.01;
  for (int round = 0; round < 200; ++round) {
    // Every round starts from the design again, so rounding errors do not pile up.
    Arrange(placed, sx, sy);
    client = QSize(ScaledPixels(form, width * sx), ScaledPixels(form, height * sy));
    const Crowding crowding = FindCrowding(placed, form, client, clientTwips);
    if (!crowding.horizontal && !crowding.vertical) break;
    // The needed sizes stay fixed while positions spread, so each step wins room. Where a text
    // needs 110 pixels and has 100, about ten steps do, as 1.01 to the tenth is 1.105.
    if (crowding.horizontal) sx *= kStep;
    if (crowding.vertical) sy *= kStep;
  }
  // The size matches the last Arrange, even if the rounds ran out.
  form.setFixedSize(client);
}

void Caption(QLabel& label, QWidget& box) {
  label.setBuddy(&box);
  // The name is copied now, so the label must have its text already; a later change does not reach
  // the box.
  box.setAccessibleName(label.text());
  if (auto* list = qobject_cast<QComboBox*>(&box)) NameByCaption(*list);
}

void ShowText(QLineEdit& box, const QString& text) {
  box.setText(text);
  // setText leaves the cursor at the end, which would scroll a long text to its tail.
  box.setCursorPosition(0);
}

void PressOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(button)); }

// Black and white give 1.05 / 0.05 = 21, equal colours 1; the order of the two does not matter.
double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background) {
  constexpr double kReadable = 4.5;
  if (ContrastRatio(wanted, background) >= kReadable) return wanted;
  // At a luminance of 0.18 white gives 1.05 / 0.23 = 4.57 and black 0.23 / 0.05 = 4.6. Below it
  // white gains, above it black does, so the end of the blend reads on any background.
  const QColor towards = RelativeLuminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
  // The first step of 5 percent that reads is taken, which stays closest to the wanted colour.
  for (int step = 1; step <= 20; ++step) {
    const QColor blended = Blend(wanted, towards, step / 20.0);
    if (ContrastRatio(blended, background) >= kReadable) return blended;
  }
  return towards;
}

}  // namespace platform
