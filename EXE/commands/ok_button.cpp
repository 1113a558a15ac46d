#include "EXE/commands/ok_button.h"

#include "EXE/commands/work_beside.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/creation_run.h"
#include "EXE/plan/plan_fields.h"
#include "shared/stopped_creation.h"

namespace commands {
namespace {

// 「名前の入力」 for a fill beside the window thread: asked on the window
// thread, while its OK checks the answers beside it again, the boxes of a
// refusal shown on the window thread.
class PromptOnWindow : public platform::WordPrompt {
 public:
  PromptOnWindow(platform::WordPrompt& prompt, const WindowThread& window, platform::WorkProgress* progress)
      : prompt_(prompt), window_(window), progress_(progress) {}

  std::optional<std::vector<std::string>> AskWords(const Request& request) override {
    using Verdict = decltype(request.accept)::result_type;
    Request asked = request;
    asked.accept = [this, &request](const std::vector<std::string>& answers, platform::UserDialogs& dialogs) {
      // The window answers while the answers are checked: a second OK meanwhile closes nothing.
      if (checking_) return Verdict(false);
      checking_ = true;
      Verdict verdict = RunBeside(progress_, OnStop::Unasked, [&](const WindowThread& window) {
        DialogsOnWindow shown(dialogs, window);
        return request.accept(answers, shown);
      });
      checking_ = false;
      return verdict;
    };
    std::optional<std::vector<std::string>> answers;
    window_.Run([&] { answers = prompt_.AskWords(asked); });
    return answers;
  }

 private:
  platform::WordPrompt& prompt_;
  const WindowThread& window_;
  platform::WorkProgress* progress_;
  bool checking_ = false;
};

}  // namespace

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                   platform::WorkProgress* progress) {
  std::optional<AppState> filled;
  // A big plan's fields take long to find, check and fill: beside the window
  // thread, which asks for the words.
  // The fill cannot stop: a stop meanwhile is the creation run's, which ends
  // at once with nothing made.
  const bool accepted = RunBeside(progress, OnStop::Unasked, [&](const WindowThread& window) {
    PromptOnWindow prompt(fields.prompt, window, progress);
    return plan::FillPlanFields(state, {fields.today, prompt}, filled);
  });
  if (!accepted) return;
  AppState& run = filled ? *filled : state;
  run.foldersMadeBeforeStop.reset();
  // One folder per entry: the run knows its whole count before it starts.
  if (progress != nullptr) progress->SetTotal(run.form.LstFolder.Count());
  if (plan::CreatePlannedFolders(run, dialogs, progress)) {
    dialogs.ShowMessage(branchwick_message::kSucceeded);
  } else if (run.foldersMadeBeforeStop) {
    dialogs.ShowMessage(stopped_creation::StoppedMessage({{run.form.txtPath[1], *run.foldersMadeBeforeStop}}));
  }
  state.lastDestinationFolder = run.lastDestinationFolder;
  state.foldersMadeBeforeStop = run.foldersMadeBeforeStop;
}

}  // namespace commands
