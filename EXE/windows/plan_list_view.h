#pragma once

#include <QListView>
#include <functional>
#include <string>
#include <vector>

#include "EXE/commands/list_commands.h"

// LstFolder: the plan's list view. Rows span the list's width; a long entry
// is shortened in the middle, so its start and its last folder stay in sight. It passes its keys, mouse and drops on
// as the events the commands know; the window decides what they do.
class PlanListView : public QListView {
 public:
  explicit PlanListView(QWidget* parent);

  // True when the key ran a command; otherwise the list handles it itself.
  std::function<bool(ListKey)> keyPressed;
  std::function<void(MouseButton, QPoint globalPos)> mouseReleased;
  // The Menu key or Shift+F10; globalPos is the selected entry's place.
  std::function<void(QPoint globalPos)> menuKeyPressed;
  std::function<void()> mouseMoved;
  // The local files of the dropped data; none when it is not a file list.
  std::function<void(const std::vector<std::string>&)> dropped;

  // Shown as typed, whatever the text looks like.
  void SetPlainToolTip(const std::string& text);

  // The local files listed by dropped data, as the bytes of their paths.
  static std::vector<std::string> LocalFiles(const QMimeData& data);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
