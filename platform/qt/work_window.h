#pragma once

#include <QPointer>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/qt_dialogs.h"
#include "platform/work_progress.h"

class QWidget;

namespace platform {

class WorkDialog;

// The object name of the work window's dialog, by which it is told from the boxes it steps aside for.
inline constexpr char kWorkWindowName[] = "work_window";

// Long work on the window thread: after half a second it shows a busy cursor
// and a modal window, named for its kind of work, with the number of folders
// so far (of the total, with a bar, once a creation run knows it; with the
// folder being read during a scan) and a stop button, and keeps the screen painted, so the program never
// looks hung. A screen reader hears the count change at most twice a second.
// Nothing else can start meanwhile: the work window is modal. It steps aside
// before every box or question of the dialogs it covers, and comes back when
// the work goes on for long after it.
class WorkWindow : public WorkProgress {
 public:
  // The time since some fixed moment; tests pass a clock they move themselves.
  using Clock = std::function<std::chrono::milliseconds()>;
  static Clock SteadyClock();

  WorkWindow(QString caption, WorkKind kind, QWidget* owner, QtDialogs& covered, Clock clock = SteadyClock());
  ~WorkWindow() override;
  WorkWindow(const WorkWindow&) = delete;
  WorkWindow& operator=(const WorkWindow&) = delete;

  void FoldersSoFar(std::size_t count) override;
  void SetTotal(std::size_t total) override { total_ = total; }
  void Listing(const std::string& folder) override;
  bool StopRequested() override { return stopRequested_; }

 private:
  // Paints what was reported when a repaint is due, opening the window after the quiet time.
  void Refresh();
  bool IsOpen() const;
  void Open();
  void Close();
  void Stop();

  QString caption_;
  WorkKind kind_;
  QPointer<QWidget> owner_;
  QtDialogs& covered_;
  Clock clock_;
  std::optional<std::chrono::milliseconds> started_;  // the first report of the work since it was quiet
  std::chrono::milliseconds repainted_{};
  std::unique_ptr<WorkDialog> dialog_;
  std::size_t count_ = 0;
  std::size_t total_ = 0;
  std::string listing_;
  bool stopRequested_ = false;
};

// The work window for long work whose boxes these dialogs show: one when they
// are Qt's, none when there is no display and they are not.
std::unique_ptr<WorkWindow> WorkWindowOver(UserDialogs& dialogs, QString caption, WorkKind kind, QWidget* owner,
                                           WorkWindow::Clock clock = WorkWindow::SteadyClock());

}  // namespace platform
