#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <cstddef>

#include "work_progress.h"

class QWidget;
class WorkDialog;

// Long work on the window thread: after half a second it shows a busy cursor
// and a modal window with the number of folders so far, and keeps the
// screen painted, so the program never looks hung. Nothing else can start
// meanwhile: the work window is modal.
class BusyWork : public platform::WorkProgress {
 public:
  explicit BusyWork(QWidget* owner);
  ~BusyWork() override;
  BusyWork(const BusyWork&) = delete;
  BusyWork& operator=(const BusyWork&) = delete;

  void FoldersSoFar(std::size_t count) override;

 private:
  QPointer<QWidget> owner_;
  QElapsedTimer sinceStart_;
  QElapsedTimer sinceRepaint_;
  WorkDialog* dialog_ = nullptr;
};
