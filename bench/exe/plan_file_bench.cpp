// Times the plan files and the undo history on a plan of a million entries:
// open and save beside sort and cat of the same file, the undo of a
// million-entry delete, and what the history keeps per entry.
// Usage: bench_plan_files
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EXE/commands/list_commands.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_history.h"
#include "bench/bench_clock.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/text_files.h"

namespace bench {
namespace {

double ShellSeconds(const std::string& command) {
  return SecondsOf([&] {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  });
}

// A plan of `/案件 N/年度 M/資料 K` entries with their parents, under one top
// entry so that deleting it deletes all of them.
std::vector<std::string> MillionEntryPlan() {
  std::vector<std::string> entries = {"/全体"};
  for (int a = 0; a < 100; ++a) {
    const std::string top = "/全体/案件 " + std::to_string(a);
    entries.push_back(top);
    for (int b = 0; b < 100; ++b) {
      const std::string year = top + "/年度 " + std::to_string(b);
      entries.push_back(year);
      for (int c = 0; c < 99; ++c) entries.push_back(year + "/資料 " + std::to_string(c));
    }
  }
  entries.push_back("/別");
  return entries;
}

void Row(const char* what, double seconds) { std::printf("| %-44s | %9.3f s |\n", what, seconds); }

void FileWork(const std::string& folder) {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  state.form.LstFolder.AddSortedBatch(MillionEntryPlan());
  const std::size_t count = state.form.LstFolder.Count();
  const std::string file = folder + "/plan.bwplan";
  std::printf("plan of %zu entries\n\n| %-44s | %11s |\n|---|---|\n", count, "step", "time");
  Row("save: the text alone", SecondsOf([&] { static_cast<void>(plan_file::PlanText(state.form.LstFolder)); }));
  Row("save (new file)", SecondsOf([&] { commands::SavePlanFile(file, state, dialogs); }));
  dialogs.answers = {platform::Answer::Yes};
  Row("save over the file", SecondsOf([&] { commands::SavePlanFile(file, state, dialogs); }));
  Row("cat of the file", ShellSeconds("cat '" + file + "' > '" + folder + "/cat.out'"));
  Row("open: the read of the bytes alone",
      SecondsOf([&] { static_cast<void>(platform::ReadWholeFile(file, plan_file::kMaxFileBytes)); }));
  const std::string text = platform::ReadWholeFile(file, plan_file::kMaxFileBytes).text;
  Row("open: the reading of the text alone", SecondsOf([&] { static_cast<void>(plan_file::ReadPlanFileText(text)); }));
  AppState opened;
  Row("open", SecondsOf([&] { commands::OpenPlanFile(file, opened, dialogs); }));
  Row("sort of the file (LC_ALL=C)", ShellSeconds("LC_ALL=C sort '" + file + "' > '" + folder + "/sort.out'"));
  Row("sort of the file (C.UTF-8)", ShellSeconds("LC_ALL=C.UTF-8 sort -f '" + file + "' > '" + folder + "/sort.out'"));
  if (opened.form.LstFolder.Count() != count) std::fprintf(stderr, "the file did not read back\n");
  if (!dialogs.Messages().empty()) std::fprintf(stderr, "message: %s\n", dialogs.Messages().front().c_str());
}

void UndoWork() {
  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  state.form.LstFolder.AddSortedBatch(MillionEntryPlan());
  const std::size_t count = state.form.LstFolder.Count();
  PlanHistory history;
  std::printf("\n| %-44s | %11s |\n|---|---|\n", "undo history, same plan", "time");
  // A small step first: the plan is noted once it is about to change.
  state.selectedIndex = static_cast<int>(count) - 1;
  state.form.LstFolder.Highlight(state.selectedIndex);
  Row("delete of 1 entry, recorded", SecondsOf([&] {
        history.Begin(state);
        commands::RunDeleteCommand(state);
        history.End(state);
      }));
  Row("undo of it", SecondsOf([&] { history.Undo(state); }));
  Row("a command that changes nothing, recorded", SecondsOf([&] {
        history.Begin(state);
        commands::ClickPlanList(state);
        history.End(state);
      }));

  state.selectedIndex = 0;
  state.form.LstFolder.Highlight(0);
  std::size_t textBytes = 0;
  for (std::size_t i = 0; i + 1 < count; ++i) textBytes += state.form.LstFolder.TextAt(i).size();
  const std::size_t historyBefore = history.MemoryBytes();
  const double remove = SecondsOf([&] {
    history.Begin(state);
    commands::RunDeleteCommand(state);
    history.End(state);
  });
  const std::size_t removed = count - state.form.LstFolder.Count();
  const std::size_t kept = history.MemoryBytes() - historyBefore;
  Row("delete of the top entry, recorded", remove);
  Row("undo of that delete", SecondsOf([&] { history.Undo(state); }));
  Row("redo of that delete", SecondsOf([&] { history.Redo(state); }));
  Row("undo again", SecondsOf([&] { history.Undo(state); }));
  if (state.form.LstFolder.Count() != count) std::fprintf(stderr, "the undo lost entries\n");
  std::printf("\nentries deleted: %zu\n", removed);
  std::printf("history per deleted entry: %.1f bytes, of which its text %.1f bytes\n",
              static_cast<double>(kept) / static_cast<double>(removed),
              static_cast<double>(textBytes) / static_cast<double>(removed));
  std::printf("(the plan list itself: about %zu bytes per std::string entry plus its text)\n", sizeof(std::string));
}

}  // namespace
}  // namespace bench

int main() {
  char folder[] = "/tmp/bench-plan-files-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return 1;
  bench::FileWork(folder);
  bench::UndoWork();
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());
  return 0;
}
