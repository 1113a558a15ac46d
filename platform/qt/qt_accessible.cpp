#include "platform/qt/qt_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFileDialog>
#include <QWidget>

namespace platform {
namespace {

constexpr char kWindowProperty[] = "branchwickWindow";
constexpr char kCaptionedProperty[] = "branchwickCaptioned";

// Qt's drop-down list as an assistive technology knows it: its popup list as
// the one child, opened by either action; only its name comes from its caption.
class CaptionedComboBox : public QAccessibleWidget {
 public:
  explicit CaptionedComboBox(QComboBox& box) : QAccessibleWidget(&box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box().currentText();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Box().view()->isVisible();
    return state;
  }

  int childCount() const override { return 1; }

  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box().view()) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == Box().view() ? 0 : -1;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
    } else if (Box().view()->isVisible()) {
      Box().hidePopup();
    } else {
      Box().showPopup();
    }
  }

 private:
  QComboBox& Box() const { return *static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->property(kWindowProperty).toBool()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void AnnounceAsWindow(QWidget& window) {
  static const bool installed = [] {
    QAccessible::installFactory(WindowInterface);
    return true;
  }();
  (void)installed;
  window.setProperty(kWindowProperty, true);
}

void NameByCaption(QComboBox& box) {
  // Qt's own factory answers for every QComboBox before an installed one is
  // asked; an interface registered for the object is found before either.
  // The registry deletes it with the box, and holds one per object.
  if (box.property(kCaptionedProperty).toBool()) return;
  box.setProperty(kCaptionedProperty, true);
  QAccessible::registerAccessibleInterface(new CaptionedComboBox(box));
}

void NameFileDialogLists(QFileDialog& dialog) {
  struct NamedList {
    const char* object;
    const char* name;
  };
  for (const NamedList& list : {NamedList{"lookInCombo", "アドレス"}, NamedList{"fileTypeCombo", "ファイルの種類"}}) {
    // The desktop's own dialog, where one is used, has no lists of Qt's.
    auto* box = dialog.findChild<QComboBox*>(QLatin1String(list.object));
    if (box == nullptr) continue;
    box->setAccessibleName(QString::fromUtf8(list.name));
    NameByCaption(*box);
  }
}

}  // namespace platform
