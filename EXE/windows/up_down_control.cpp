/*
 * Splits a line edit's rectangle into a narrower box and a strip of two arrows, then turns each
 * arrow click into new text for the box. The box is held by reference, so it must exist whenever
 * an arrow can be clicked.
 */
#include "EXE/windows/up_down_control.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace {

QToolButton* AddArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name) {
  auto* button = new QToolButton(parent);
  button->setAccessibleName(name);
  button->setArrowType(arrow);
  // Holding the arrow down repeats clicked, and with it Step.
  button->setAutoRepeat(true);
  // A click leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return button;
}

}  // namespace

UpDownControl::UpDownControl(QLineEdit& buddy, CountSpinner spinner)
    : QWidget(buddy.parentWidget()), buddy_(buddy), spinner_(spinner) {
  const QString counted = buddy.accessibleName();
  up_ = AddArrow(this, Qt::UpArrow, QStringLiteral("%1を増やす").arg(counted));
  down_ = AddArrow(this, Qt::DownArrow, QStringLiteral("%1を減らす").arg(counted));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);

  // A copy, because the resize below changes the buddy's geometry.
  const QRect box = buddy.geometry();
  const int width = qMax(12, box.height() * 3 / 5);
  buddy.resize(box.width() - width, box.height());
  // QRect's right() is the last column inside, hence the + 1. A box at left 100, 50 wide and 30
  // high gives an 18 wide strip: the buddy keeps 100 to 131 and the strip starts at 132.
  setGeometry(box.right() + 1 - width, box.top(), width, box.height());

  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::Step(int step) {
  buddy_.setText(platform::ToDisplay(commands::StepCountSpinner(spinner_, platform::FromDisplay(buddy_.text()), step)));
}
