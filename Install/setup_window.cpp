/*
 * Keeps the widgets and the state record in step in both directions. Edits are written to the
 * state as they happen, so OK works from the state and never reads the widgets. Changes made by
 * the handlers come back through ShowState, which raises a flag so that its own writing isn't
 * taken for typing.
 */
#include "Install/setup_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Install/setup_form.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"

SetupWindow::SetupWindow(std::optional<std::string> libraryFolder, QWidget* parent)
    : QWidget(parent, form_layout::kFixedWindowFlags),
      dialogs_(QStringLiteral("Branchwick_Setup"), this),
      library_(std::move(libraryFolder)) {
  form_layout::PrepareWindow(*this, QStringLiteral("セットアップ"));
  // The order matters: ShowState needs the widgets built here and the default path that Load puts
  // in the state.
  BuildControls();
  form_layout::FixClientArea(*this, 5505, 2520);
  setup_form::Load(state_);
  ShowState();
  txtPath_->setFocus(Qt::OtherFocusReason);
}

void SetupWindow::BuildControls() {
  using namespace form_layout;
  AddNotice(this, QStringLiteral("※ このセットアップを実行すると右クリックメニュー"), 150, 90, 5130, 195, "Label1(0)");
  AddNotice(this, QStringLiteral("　　「送る」に登録します。"), 150, 360, 5175, 195, "Label1(6)");
  QLabel* pathLabel = AddLabel(this, QStringLiteral("インストールパス"), true, 240, 750, 2325, 240, "Label1(1)");
  txtPath_ = AddTextBox(this, QString(), 240, 1065, 4230, 270, "txtPath(0)");
  QPushButton* browse = AddButton(this, QStringLiteral("参照"), 4635, 1065, 645, 315, "btnDlg(0)");
  platform::Caption(*pathLabel, *txtPath_);
  browse->setAccessibleName(QStringLiteral("インストール先を選択"));
  chkShortCut_ =
      AddCheckBox(this, QStringLiteral("ショートカット「送る」に登録"), 1200, 1545, 2445, 225, "chkShortCut");
  QPushButton* ok = AddButton(this, QStringLiteral("OK"), 3015, 2010, 1000, 350, "btnOK");
  QPushButton* cancel = AddButton(this, QStringLiteral("ｷｬﾝｾﾙ"), 4275, 2010, 1000, 350, "btnCancel");
  SetTabOrder({txtPath_, browse, chkShortCut_, ok, cancel});
  // Must equal the string the installation run passes to MoveFocus when it rejects a path.
  dialogs_.RegisterFocusTarget("txtPath(0)", txtPath_);

  // Typed text or text an assistive technology writes; not the window's own showing.
  connect(txtPath_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Converting shown text back could alter a path that has no exact display form, so the state
    // keeps its original bytes unless the text is edited.
    if (!showingState_) state_.pathText = platform::FromDisplay(text);
  });
  connect(chkShortCut_, &QCheckBox::toggled, this, [this](bool checked) { state_.shortcutChecked = checked; });
  connect(browse, &QPushButton::clicked, this, [this] {
    setup_form::BrowseInstallFolder(state_, dialogs_);
    ShowState();
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    // A false result keeps the window open for another try.
    if (setup_form::ClickOk(state_, dialogs_, library_)) close();
  });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void SetupWindow::ShowState() {
  showingState_ = true;
  const QString text = platform::ToDisplay(state_.pathText);
  // Unchanged text is left alone, so the box isn't rewritten needlessly.
  if (txtPath_->text() != text) platform::ShowText(*txtPath_, text);
  // This may fire toggled, which merely writes the same value back to the state and so needs no
  // check of the flag.
  chkShortCut_->setChecked(state_.shortcutChecked);
  showingState_ = false;
}
