#include "EXE/commands/ok_button.h"

#include <new>
#include <optional>
#include <string>

#include "EXE/commands/work_beside.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/creation_run.h"
#include "EXE/plan/plan_fields.h"
#include "shared/making/stopped_creation.h"

namespace commands {
namespace {

// The work window while the fields are found: quiet until 「名前の入力」 has
// been asked, so that it never opens beneath the dialog and leaves it open to
// input while its answers are checked.
class QuietUntilAsked : public platform::WorkProgress {
 public:
  explicit QuietUntilAsked(platform::WorkProgress* progress) : progress_(progress) {}

  void FoldersSoFar(std::size_t count) override {
    if (asked) progress_->FoldersSoFar(count);
  }

  bool asked = false;

 private:
  platform::WorkProgress* progress_;
};

// 「名前の入力」 for a fill beside the window thread: asked on the window
// thread, while its OK checks the answers beside it again. Their work window
// opens over the dialog, and a refusal's box is one that closes it first.
class PromptOnWindow : public platform::WordPrompt {
 public:
  PromptOnWindow(platform::WordPrompt& prompt, const WindowThread& window, platform::UserDialogs& dialogs,
                 platform::WorkProgress* progress, QuietUntilAsked* quiet)
      : prompt_(prompt), window_(window), dialogs_(dialogs), progress_(progress), quiet_(quiet) {}

  std::optional<std::vector<std::string>> AskWords(const Request& request) override {
    Request asked = request;
    asked.accept = [this, &request](const std::vector<std::string>& answers, platform::UserDialogs& /*promptDialogs*/) {
      return RunBeside(progress_, OnStop::Unasked, [&](const WindowThread& window) {
        DialogsOnWindow shown(dialogs_, window);
        return request.accept(answers, shown);
      });
    };
    std::optional<std::vector<std::string>> answers;
    window_.Run([&] {
      answers = prompt_.AskWords(asked);
      if (quiet_ != nullptr) quiet_->asked = true;
    });
    return answers;
  }

 private:
  platform::WordPrompt& prompt_;
  const WindowThread& window_;
  platform::UserDialogs& dialogs_;
  platform::WorkProgress* progress_;
  QuietUntilAsked* quiet_;
};

// The lookup of the destination, the question and the making of a missing
// one, and its opening: on a share each may wait for long, so they are done
// beside the window thread, whose 中止 ends the wait at once. The boxes come
// on the window thread, in their order; a run let go makes nothing.
std::optional<plan::HeldDestination> ConfirmBeside(std::string& destination, platform::UserDialogs& dialogs,
                                                   platform::WorkProgress* progress) {
  struct Confirmed {
    std::string destination;
    std::optional<plan::HeldDestination> held;
  };
  std::optional<Confirmed> confirmed =
      RunBesideUntilStopped(progress, [destination, &dialogs](const WindowThread& window) {
        // After a stop the window thread runs no call handed back: these boxes are dropped.
        DialogsOnWindow shown(dialogs, window);
        Confirmed result{destination, std::nullopt};
        try {
          if (plan::DestinationFound(result.destination, shown))
            result.held.emplace(plan::HoldDestination(result.destination));
        } catch (const std::bad_alloc&) {
          shown.ShowMessage(branchwick_message::kCreationOutOfMemory);
        }
        return result;
      });
  if (!confirmed || !confirmed->held) return std::nullopt;
  destination = std::move(confirmed->destination);
  return std::move(confirmed->held);
}

// The steps of OK; with `fillIn` the run enters the folders it finds existing.
void CreateWithFields(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                      platform::WorkProgress* progress, filled_in::Counts* fillIn) {
  std::optional<AppState> filled;
  // A big plan's fields take long to find, check and fill: beside the window
  // thread, which asks for the words. The fill cannot stop: a stop meanwhile
  // is the creation run's, which then ends at once with nothing made.
  std::optional<QuietUntilAsked> quietStore;
  if (progress != nullptr) quietStore.emplace(progress);
  QuietUntilAsked* quiet = quietStore ? &*quietStore : nullptr;
  const bool accepted = RunBeside(quiet, OnStop::Unasked, [&](const WindowThread& window) {
    PromptOnWindow prompt(fields.prompt, window, dialogs, progress, quiet);
    const filled_names::FieldInputs inputs{.today = fields.today,
                                           .prompt = prompt,
                                           .userName = fields.userName,
                                           .memory = fields.memory,
                                           .templateKey = fields.templateKey};
    return plan::FillPlanFields(state, inputs, filled);
  });
  if (!accepted) return;
  AppState& run = filled ? *filled : state;
  run.foldersMadeBeforeStop.reset();
  // One folder per entry: the run knows its whole count before it starts.
  if (progress != nullptr) progress->SetTotal(run.form.LstFolder.Count());
  std::string destination = run.form.txtPath[1];
  if (!plan::DestinationGiven(destination, run, dialogs)) return;
  std::optional<plan::HeldDestination> held = ConfirmBeside(destination, dialogs, progress);
  if (!held) return;
  // A filled copy is made by the names of the plan as shown: only they tell 連番 from a name found so.
  const PlanList* planned = filled ? &state.form.LstFolder : nullptr;
  if (plan::CreatePlannedFoldersIn(run, destination, std::move(*held), dialogs, progress, fillIn, planned)) {
    dialogs.ShowMessage(fillIn != nullptr ? filled_in::SucceededMessage(*fillIn)
                                          : std::string(branchwick_message::kSucceeded));
  } else if (run.foldersMadeBeforeStop) {
    dialogs.ShowMessage(stopped_creation::StoppedMessage({{run.form.txtPath[1], *run.foldersMadeBeforeStop}}));
  }
  state.lastDestinationFolder = run.lastDestinationFolder;
  state.foldersMadeBeforeStop = run.foldersMadeBeforeStop;
}

}  // namespace

void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                   platform::WorkProgress* progress) {
  CreateWithFields(state, dialogs, fields, progress, nullptr);
}

void RunFillInCommand(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                      platform::WorkProgress* progress) {
  filled_in::Counts counts;
  CreateWithFields(state, dialogs, fields, progress, &counts);
}

}  // namespace commands
