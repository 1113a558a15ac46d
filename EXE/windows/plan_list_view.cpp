#include "EXE/windows/plan_list_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QUrl>

#include "platform/qt/qt_text.h"

namespace {

ListKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Delete:
      return ListKey::Delete;
    case Qt::Key_Insert:
      return ListKey::Insert;
    case Qt::Key_F2:
      return ListKey::F2;
    default:
      return ListKey::Other;
  }
}

MouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::LeftButton:
      return MouseButton::Left;
    default:
      return MouseButton::Middle;
  }
}

bool IsMenuKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Menu || (event.key() == Qt::Key_F10 && (event.modifiers() & Qt::ShiftModifier));
}

// Every row as wide as the visible list, so the view shortens long entries
// instead of cutting them at the right edge.
class FullWidthRows : public QStyledItemDelegate {
 public:
  explicit FullWidthRows(QListView& view) : QStyledItemDelegate(&view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {view_.viewport()->width(), QStyledItemDelegate::sizeHint(option, index).height()};
  }

 private:
  QListView& view_;
};

}  // namespace

PlanListView::PlanListView(QWidget* parent) : QListView(parent) {
  setItemDelegate(new FullWidthRows(*this));
  setTextElideMode(Qt::ElideMiddle);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Fixed row heights keep a million entries smooth.
  setUniformItemSizes(true);
  setMouseTracking(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void PlanListView::SetPlainToolTip(const std::string& text) {
  // A tooltip that looks like markup would be rendered as markup; escaped
  // inside a paragraph of our own it is shown exactly as typed.
  const QString shown = platform::ToDisplay(text);
  setToolTip(shown.isEmpty() ? QString()
                             : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(shown.toHtmlEscaped()));
}

std::vector<std::string> PlanListView::LocalFiles(const QMimeData& data) {
  std::vector<std::string> files;
  if (!data.hasUrls()) return files;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    // From the encoded path, so names that are not UTF-8 keep their bytes.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    files.push_back(QByteArray::fromPercentEncoding(encoded).toStdString());
  }
  return files;
}

void PlanListView::keyPressEvent(QKeyEvent* event) {
  if (IsMenuKey(*event)) {
    event->accept();
    const QRect entry = visualRect(currentIndex());
    const QPoint at = entry.isValid() ? entry.center() : viewport()->rect().center();
    if (menuKeyPressed) menuKeyPressed(viewport()->mapToGlobal(at));
    return;
  }
  if (keyPressed && keyPressed(KeyOf(event->key()))) {
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void PlanListView::mousePressEvent(QMouseEvent* event) {
  // The right button opens the popup for the selected entry; it never selects.
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QListView::mousePressEvent(event);
}

void PlanListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (mouseReleased) mouseReleased(ButtonOf(event->button()), event->globalPosition().toPoint());
}

void PlanListView::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  if (mouseMoved) mouseMoved();
}

bool PlanListView::viewportEvent(QEvent* event) {
  // A scroll bar coming or going changes the width the rows must span.
  if (event->type() == QEvent::Resize) scheduleDelayedItemsLayout();
  // One tooltip for the whole list, not one per row.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (toolTip().isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), toolTip(), viewport());
    }
    return true;
  }
  return QListView::viewportEvent(event);
}

void PlanListView::dragEnterEvent(QDragEnterEvent* event) {
  // Everything is taken, so that a wrong kind of data gets its message.
  event->acceptProposedAction();
}

void PlanListView::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void PlanListView::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  // After the drop has ended: a message box inside it would hold up the
  // program the data came from.
  QMetaObject::invokeMethod(
      this,
      [this, files = LocalFiles(*event->mimeData())] {
        if (dropped) dropped(files);
      },
      Qt::QueuedConnection);
}
