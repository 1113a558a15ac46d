#include "uninstall_window.h"

#include <QCheckBox>
#include <QPushButton>

#include "form_look.h"
#include "uninstall_form.h"

namespace uninstall_window {
namespace {

// A box that shows and sets one truth value of the state.
QCheckBox& checkBox(QWidget& window, const char* name, const QString& text, int top, bool& shown) {
  QCheckBox& box = form_look::checkBox(window, name, text, 1200, top, 2445, 225);
  box.setChecked(shown);
  QObject::connect(&box, &QCheckBox::toggled, &window, [&shown](bool checked) { shown = checked; });
  return box;
}

}  // namespace
}  // namespace uninstall_window

UninstallWindow::UninstallWindow(std::optional<std::string> ownFolder, QWidget* parent)
    : QWidget(parent, form_look::kFixedWindowFlags),
      dialogs_(QStringLiteral("Branchwick_Uninstall"), this),
      ownFolder_(std::move(ownFolder)) {
  using uninstall_window::checkBox;
  form_look::prepareWindow(*this, QStringLiteral("アンインストール"));
  form_look::notice(*this, "Label1(1)", QStringLiteral("※ 右クリックメニュー「送る」に登録していない場合は"), 150, 90,
                    5085, 195);
  form_look::notice(*this, "Label1(6)", QStringLiteral("　　アンインストールを中止し、ファイルを削除して下さい。"), 150,
                    315, 5115, 195);
  QCheckBox& chkFile = checkBox(*this, "chkFile", QStringLiteral("Branchwickを削除"), 690, state_.removeFiles);
  QCheckBox& chkReg = checkBox(*this, "chkReg", QStringLiteral("「送る」を削除"), 1110, state_.removeShortcuts);
  QPushButton& ok = form_look::button(*this, "btnOK", QStringLiteral("OK"), 2925, 1515, 1000, 350);
  QPushButton& cancel = form_look::button(*this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 4185, 1515, 1000, 350);
  form_look::setTabOrder({&chkFile, &chkReg, &ok, &cancel});
  form_look::fixClientArea(*this, 5505, 2025);
  chkFile.setFocus(Qt::OtherFocusReason);

  connect(&ok, &QPushButton::clicked, this, [this] {
    uninstall_form::okClicked(state_, dialogs_, ownFolder_);
    close();
  });
  connect(&cancel, &QPushButton::clicked, this, &QWidget::close);
}
