/*
 * Shows the application's window icon beside the version text, with an OK button that accepts the
 * dialog. The icon label is placed before the icon is fetched, because its size in pixels decides
 * the size requested.
 */
#include "EXE/windows/version_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/qt_look.h"
#include "shared/version.h"

VersionDialog::VersionDialog(QWidget* owner) : FormDialog(owner, QStringLiteral("バージョン情報"), true, 3360, 1605) {
  auto* picture = new QLabel(this);
  platform::PlaceInTwips(*picture, 270, 315, 525, 435);
  // The shorter side, here the height, keeps a square icon inside the label.
  const int side = qMin(picture->width(), picture->height());
  picture->setPixmap(QApplication::windowIcon().pixmap(side, side));
  // An icon may supply a smaller pixmap than requested.
  picture->setAlignment(Qt::AlignCenter);

  Label1 = form_layout::AddLabel(this, QStringLiteral("Branchwick Version %1").arg(QLatin1String(version::kShown)),
                                 false, 990, 180, 2085, 195);
  // Centred: a font that needs more room than the design grows it about its centre.
  Label1->setAlignment(Qt::AlignCenter);
  btnOK = form_layout::AddButton(this, QStringLiteral("OK"), 990, 1080, 1275, 375);
  FitToContent();
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}
