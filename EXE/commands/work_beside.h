#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

// Work that would hold the window thread for long (reading a big paste,
// filling the fields of a big plan) runs on a thread beside it, while the
// window thread tells the work window, so the window paints and 中止 answers.
namespace commands {

// What the work beside may ask of the window thread.
class WindowThread {
 public:
  struct Shared;
  explicit WindowThread(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  // Runs `call` on the window thread and waits for it: a box, 名前の入力.
  // Work that was let go after a stop gets no call run.
  void Run(const std::function<void()>& call) const;
  // True once the user asked to stop: the work ends at its next step.
  bool StopRequested() const;

 private:
  std::shared_ptr<Shared> shared_;
};

// The boxes of work beside the window thread, shown on the window thread.
class DialogsOnWindow : public platform::UserDialogs {
 public:
  DialogsOnWindow(platform::UserDialogs& dialogs, const WindowThread& window) : dialogs_(dialogs), window_(window) {}

  void ShowMessage(const std::string& text) override;
  platform::Answer AskYesNo(const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  std::optional<std::string> PickFolder(const std::string& title, const std::string& startFolder) override;

 private:
  platform::UserDialogs& dialogs_;
  const WindowThread& window_;
};

// What a stop asked for in the work window means for the work.
enum class OnStop {
  // The work cannot stop: the stop is not asked here, the step after the work asks it.
  Unasked,
  // The work asks WindowThread::StopRequested between its steps and ends.
  EndsAtNextStep,
  // The wait ends at once; the work finishes by itself, so it must own all
  // it uses, and its result is dropped.
  LetGo,
};

// Runs `work` on a thread of its own while this thread, the window's, tells
// `progress` and runs the calls the work hands back. Without a progress to
// tell, or when the system refuses the thread, the work runs here and its
// calls at once. False when the work was let go.
bool RunWorkBeside(platform::WorkProgress* progress, OnStop onStop,
                   const std::function<void(const WindowThread&)>& work);

// The work's result, once it has finished beside the window thread; a stop
// either goes unasked or ends the work at its next step.
template <typename Work>
auto RunBeside(platform::WorkProgress* progress, OnStop onStop, Work work) {
  std::optional<decltype(work(std::declval<const WindowThread&>()))> result;
  RunWorkBeside(progress, onStop, [&](const WindowThread& window) { result.emplace(work(window)); });
  return std::move(*result);
}

// The work's result, or nothing when the user asked to stop before it
// finished: the work is let go at once. It must hold what it uses by value.
template <typename Work>
auto RunBesideUntilStopped(platform::WorkProgress* progress, Work work)
    -> std::optional<decltype(work(std::declval<const WindowThread&>()))> {
  using Result = decltype(work(std::declval<const WindowThread&>()));
  auto result = std::make_shared<std::optional<Result>>();
  if (!RunWorkBeside(progress, OnStop::LetGo,
                     [result, work](const WindowThread& window) { result->emplace(work(window)); })) {
    return std::nullopt;
  }
  return std::move(*result);
}

}  // namespace commands
