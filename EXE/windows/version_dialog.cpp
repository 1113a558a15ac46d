#include "version_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "qt_look.h"

VersionDialog::VersionDialog(QWidget* owner)
    : FormDialog(owner, QStringLiteral("バージョン情報"), true, 3360, 1605) {
  auto* picture = new QLabel(this);
  platform::PlaceInTwips(*picture, 270, 315, 525, 435);
  const int side = qMin(picture->width(), picture->height());
  picture->setPixmap(QApplication::windowIcon().pixmap(side, side));
  picture->setAlignment(Qt::AlignCenter);

  Label1 = form_layout::AddLabel(this, QStringLiteral("Branchwick Version 1.12"), false, 990, 180, 2085, 195);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // A Gothic wider than the designed one must not cut the line: it grows
  // about its own centre.
  const int needed = Label1->sizeHint().width();
  if (needed > Label1->width()) {
    const QRect designed = Label1->geometry();
    Label1->setGeometry(designed.center().x() - needed / 2, designed.top(), needed, designed.height());
  }
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 990, 1080, 1275, 375);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}
