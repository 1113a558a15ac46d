#include "Uninstall/uninstall_window.h"

#include <QCheckBox>
#include <QPushButton>

#include "Uninstall/uninstall_form.h"
#include "platform/qt/form_layout.h"

namespace uninstall_window {
namespace {

// A box that shows and sets one truth value of the state.
QCheckBox* AddStateBox(QWidget& window, const char* name, const QString& text, int top, bool& shown) {
  QCheckBox* box = form_layout::AddCheckBox(&window, text, 1200, top, 2445, 225, name);
  box->setChecked(shown);
  QObject::connect(box, &QCheckBox::toggled, &window, [&shown](bool checked) { shown = checked; });
  return box;
}

}  // namespace
}  // namespace uninstall_window

UninstallWindow::UninstallWindow(std::optional<std::string> ownFolder, QWidget* parent)
    : QWidget(parent, form_layout::kFixedWindowFlags),
      dialogs_(QStringLiteral("Branchwick_Uninstall"), this),
      ownFolder_(std::move(ownFolder)) {
  using namespace form_layout;
  using uninstall_window::AddStateBox;
  PrepareWindow(*this, QStringLiteral("アンインストール"));
  AddNotice(this, QStringLiteral("※ 右クリックメニュー「送る」に登録していない場合は"), 150, 90, 5085, 195,
            "Label1(1)");
  AddNotice(this, QStringLiteral("　　アンインストールを中止し、ファイルを削除して下さい。"), 150, 315, 5115, 195,
            "Label1(6)");
  QCheckBox* chkFile = AddStateBox(*this, "chkFile", QStringLiteral("Branchwickを削除"), 690, state_.removeFiles);
  QCheckBox* chkReg = AddStateBox(*this, "chkReg", QStringLiteral("「送る」を削除"), 1110, state_.removeShortcuts);
  QPushButton* ok = AddButton(this, QStringLiteral("OK"), 2925, 1515, 1000, 350, "btnOK");
  QPushButton* cancel = AddButton(this, QStringLiteral("ｷｬﾝｾﾙ"), 4185, 1515, 1000, 350, "btnCancel");
  SetTabOrder({chkFile, chkReg, ok, cancel});
  FixClientArea(*this, 5505, 2025);
  chkFile->setFocus(Qt::OtherFocusReason);

  connect(ok, &QPushButton::clicked, this, [this] {
    uninstall_form::ClickOk(state_, dialogs_, ownFolder_);
    close();
  });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}
