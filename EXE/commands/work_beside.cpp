#include "EXE/commands/work_beside.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "shared/making/parallel_requests.h"

namespace commands {
namespace {

// How often the window is told while the work runs beside it.
constexpr std::chrono::milliseconds kReportEvery{20};

}  // namespace

struct WindowThread::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  // A call handed back, waiting for the window thread; done once it ran.
  const std::function<void()>* call = nullptr;
  bool callDone = false;
  bool workDone = false;
  // The window thread no longer waits: the work was let go after a stop.
  bool letGo = false;
  std::atomic<bool> stop{false};
  // Set when the work runs on the window thread itself: it asks the progress directly.
  platform::WorkProgress* here = nullptr;
  bool runsHere = false;
};

void WindowThread::Run(const std::function<void()>& call) const {
  if (shared_->runsHere) {
    call();
    return;
  }
  std::unique_lock lock(shared_->mutex);
  if (shared_->letGo) return;
  shared_->call = &call;
  shared_->callDone = false;
  shared_->changed.notify_all();
  shared_->changed.wait(lock, [this] { return shared_->callDone; });
}

bool WindowThread::StopRequested() const {
  if (shared_->runsHere) return shared_->here != nullptr && shared_->here->StopRequested();
  return shared_->stop;
}

void DialogsOnWindow::ShowMessage(const std::string& text) {
  window_.Run([&] { dialogs_.ShowMessage(text); });
}

platform::Answer DialogsOnWindow::AskYesNo(const std::string& text) {
  platform::Answer answer = platform::Answer::No;
  window_.Run([&] { answer = dialogs_.AskYesNo(text); });
  return answer;
}

void DialogsOnWindow::MoveFocus(const std::string& control) {
  window_.Run([&] { dialogs_.MoveFocus(control); });
}

std::optional<std::string> DialogsOnWindow::PickFolder(const std::string& title, const std::string& startFolder) {
  std::optional<std::string> picked;
  window_.Run([&] { picked = dialogs_.PickFolder(title, startFolder); });
  return picked;
}

bool RunWorkBeside(platform::WorkProgress* progress, OnStop onStop,
                   const std::function<void(const WindowThread&)>& work) {
  auto shared = std::make_shared<WindowThread::Shared>();
  // 中止 can only have been pressed while the window was told.
  const auto told = [&] {
    progress->FoldersSoFar(0);
    return onStop != OnStop::Unasked && progress->StopRequested();
  };
  std::vector<std::thread> started;
  if (progress != nullptr) {
    // Told at once: the work window's clock runs from the start of the work.
    shared->stop = told();
    if (shared->stop && onStop == OnStop::LetGo) return false;
    // The thread holds the work and the shared state itself: work let go outlives this call.
    parallel_requests::StartWorkers(started, 1, [shared, work] {
      work(WindowThread(shared));
      const std::lock_guard lock(shared->mutex);
      shared->workDone = true;
      shared->changed.notify_all();
    });
  }
  if (started.empty()) {
    shared->runsHere = true;
    shared->here = progress;
    work(WindowThread(shared));
    return true;
  }
  std::unique_lock lock(shared->mutex);
  const auto due = [&] { return shared->workDone || shared->call != nullptr; };
  while (!shared->workDone) {
    if (shared->call != nullptr) {
      const std::function<void()>* call = std::exchange(shared->call, nullptr);
      lock.unlock();
      (*call)();
      lock.lock();
      shared->callDone = true;
      shared->changed.notify_all();
      continue;
    }
    // After a stop the work ends at its next step: the window is not told any more.
    if (shared->stop) {
      shared->changed.wait(lock, due);
      continue;
    }
    if (shared->changed.wait_for(lock, kReportEvery, due)) continue;
    lock.unlock();
    const bool stop = told();
    lock.lock();
    if (stop && onStop == OnStop::LetGo) {
      // A call handed back meanwhile is not run: the work goes on without it.
      shared->letGo = true;
      shared->call = nullptr;
      shared->callDone = true;
      shared->changed.notify_all();
      lock.unlock();
      started.front().detach();
      return false;
    }
    shared->stop = stop;
  }
  lock.unlock();
  started.front().join();
  return true;
}

}  // namespace commands
