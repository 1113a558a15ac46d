#include "setup_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_look.h"
#include "qt_look.h"
#include "qt_text.h"
#include "setup_form.h"

SetupWindow::SetupWindow(std::optional<std::string> libraryFolder, QWidget* parent)
    : QWidget(parent, form_look::kFixedWindowFlags),
      dialogs_(QStringLiteral("Branchwick_Setup"), this),
      library_(std::move(libraryFolder)) {
  form_look::prepareWindow(*this, QStringLiteral("セットアップ"));
  buildControls();
  form_look::fixClientArea(*this, 5505, 2520);
  setup_form::load(state_);
  showState();
  txtPath_->setFocus(Qt::OtherFocusReason);
}

void SetupWindow::buildControls() {
  form_look::notice(*this, "Label1(0)", QStringLiteral("※ このセットアップを実行すると右クリックメニュー"),
                    150, 90, 5130, 195);
  form_look::notice(*this, "Label1(6)", QStringLiteral("　　「送る」に登録します。"), 150, 360, 5175, 195);
  QLabel& pathLabel = form_look::label(*this, "Label1(1)", QStringLiteral("インストールパス"), 240, 750, 2325, 240);
  form_look::makeBold(pathLabel);

  txtPath_ = new QLineEdit(this);
  txtPath_->setObjectName(QStringLiteral("txtPath(0)"));
  platform::PlaceInTwips(*txtPath_, 240, 1065, 4230, 270);
  QPushButton& browse = form_look::button(*this, "btnDlg(0)", QStringLiteral("参照"), 4635, 1065, 645, 315);
  platform::Caption(pathLabel, *txtPath_);
  browse.setAccessibleName(QStringLiteral("インストール先を選択"));
  chkShortCut_ = &form_look::checkBox(*this, "chkShortCut", QStringLiteral("ショートカット「送る」に登録"), 1200, 1545,
                                      2445, 225);
  QPushButton& ok = form_look::button(*this, "btnOK", QStringLiteral("OK"), 3015, 2010, 1000, 350);
  QPushButton& cancel = form_look::button(*this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 4275, 2010, 1000, 350);
  form_look::setTabOrder({txtPath_, &browse, chkShortCut_, &ok, &cancel});
  dialogs_.RegisterFocusTarget("txtPath(0)", txtPath_);

  // Typed text or text an assistive technology writes; not the window's own showing.
  connect(txtPath_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showingState_) state_.pathText = platform::FromDisplay(text);
  });
  connect(chkShortCut_, &QCheckBox::toggled, this, [this](bool checked) { state_.shortcutChecked = checked; });
  connect(&browse, &QPushButton::clicked, this, [this] {
    setup_form::BrowseInstallFolder(state_, dialogs_);
    showState();
  });
  connect(&ok, &QPushButton::clicked, this, [this] {
    if (setup_form::okClicked(state_, dialogs_, library_)) close();
  });
  connect(&cancel, &QPushButton::clicked, this, &QWidget::close);
}

void SetupWindow::showState() {
  showingState_ = true;
  const QString text = platform::ToDisplay(state_.pathText);
  if (txtPath_->text() != text) platform::ShowText(*txtPath_, text);
  chkShortCut_->setChecked(state_.shortcutChecked);
  showingState_ = false;
}
