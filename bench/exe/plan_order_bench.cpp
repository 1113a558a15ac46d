// Times a plan of a million Japanese entries: 開く of its file shuffled and
// in order, 貼り付け of the same plan as an outline, and 上書き保存, beside
// sort and cat of the same files on the same machine.
// Usage: bench_plan_order [rounds]
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EXE/commands/plan_clipboard_commands.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/source_input.h"
#include "bench/bench_clock.h"
#include "platform/recording/recording_dialogs.h"

namespace bench {
namespace {

// Keeps the text that was set, as the clipboard would.
class KeptClipboard : public platform::Clipboard {
 public:
  platform::ClipboardStatus SetText(const std::string& text) override {
    text_ = text;
    return platform::ClipboardStatus::Ok;
  }
  platform::ClipboardRead GetText() override { return {platform::ClipboardStatus::Ok, text_}; }
  platform::ClipboardStatus SetTextAndData(const std::string& text, const platform::ClipboardData&) override {
    return SetText(text);
  }
  platform::ClipboardRead GetData(const std::string&) override { return {platform::ClipboardStatus::NoText, {}}; }

 private:
  std::string text_;
};

// 100 x 100 x 100 names below their parents: 1,010,100 entries, every name Japanese.
std::vector<std::string> JapanesePlan() {
  std::vector<std::string> entries;
  for (int a = 0; a < 100; ++a) {
    const std::string top = "/令和年度_" + std::to_string(a);
    entries.push_back(top);
    for (int b = 0; b < 100; ++b) {
      const std::string mid = top + "/案件" + std::to_string(b) + "_東京支店";
      entries.push_back(mid);
      for (int c = 0; c < 100; ++c) entries.push_back(mid + "/見積書" + std::to_string(c));
    }
  }
  return entries;
}

// The same plan as an outline of names, a tab a level.
std::string OutlineOf(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    const std::size_t last = entry.rfind('/');
    text.append(static_cast<std::size_t>(std::count(entry.begin(), entry.end(), '/') - 1), '\t');
    text.append(entry, last + 1);
    text += '\n';
  }
  return text;
}

void WriteLines(const std::string& file, const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += entry + "\n";
  std::ofstream(file, std::ios::binary) << text;
}

double MedianOf(int rounds, const std::function<void()>& prepare, const std::function<void()>& body) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    prepare();
    times.push_back(SecondsOf(body));
  }
  return Median(times);
}

double ShellMedian(int rounds, const std::string& command) {
  return MedianOf(
      rounds, [] {},
      [&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
      });
}

void Row(const char* what, double seconds, double peer) {
  std::printf("| %-40s | %7.3f s | %6.2fx |\n", what, seconds, seconds / peer);
}

void Run(int rounds) {
  std::string folder = (std::filesystem::temp_directory_path() / "bench_plan_order.XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return;
  const std::vector<std::string> plan = JapanesePlan();
  std::vector<std::string> shuffled = plan;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  const std::string inOrder = folder + "/in_order.bwplan";
  const std::string mixed = folder + "/shuffled.bwplan";
  const std::string outlineFile = folder + "/outline.txt";
  const std::string saved = folder + "/saved.bwplan";
  WriteLines(inOrder, plan);
  WriteLines(mixed, shuffled);
  const std::string outline = OutlineOf(plan);
  std::ofstream(outlineFile, std::ios::binary) << outline;

  platform::RecordingDialogs dialogs("Branchwick");
  AppState state;
  const auto fresh = [&] {
    state = AppState();
    commands::StartUp(state);
  };
  const auto sortOf = [&](const std::string& file) {
    return ShellMedian(rounds, "LC_ALL=C sort '" + file + "' > '" + folder + "/sort.out'");
  };
  const double sortShuffled = sortOf(mixed);
  const double sortInOrder = sortOf(inOrder);
  const double sortOutline = sortOf(outlineFile);
  const double sortFolded = ShellMedian(rounds, "LC_ALL=C.UTF-8 sort -f '" + mixed + "' > '" + folder + "/sort.out'");
  const double openShuffled = MedianOf(rounds, fresh, [&] { commands::OpenPlanFile(mixed, state, dialogs); });
  const std::size_t opened = state.form.LstFolder.Count();
  const double openInOrder = MedianOf(rounds, fresh, [&] { commands::OpenPlanFile(inOrder, state, dialogs); });
  KeptClipboard clipboard;
  const double paste = MedianOf(
      rounds,
      [&] {
        fresh();
        clipboard.SetText(outline);
      },
      [&] { commands::RunPasteCommand(state, clipboard, dialogs); });
  const std::size_t pasted = state.form.LstFolder.Count();
  commands::SavePlanFile(saved, state, dialogs);
  dialogs.answers.assign(static_cast<std::size_t>(rounds), platform::Answer::Yes);
  const double save = MedianOf(
      rounds, [] {}, [&] { commands::SavePlanFile(saved, state, dialogs); });
  const double cat = ShellMedian(rounds, "cat '" + saved + "' > '" + folder + "/cat.out'");

  std::printf("Japanese plan of %zu entries (%zu pasted), median of %d\n\n", opened, pasted, rounds);
  std::printf("| %-40s | %9s | %7s |\n|---|---|---|\n", "step", "time", "/ peer");
  Row("open, shuffled (peer: sort)", openShuffled, sortShuffled);
  Row("open, in order (peer: sort)", openInOrder, sortInOrder);
  Row("paste the outline (peer: sort)", paste, sortOutline);
  Row("save over the file (peer: cat)", save, cat);
  Row("sort, shuffled file (LC_ALL=C)", sortShuffled, sortShuffled);
  Row("sort, file in order (LC_ALL=C)", sortInOrder, sortShuffled);
  Row("sort, outline (LC_ALL=C)", sortOutline, sortShuffled);
  Row("sort -f, shuffled file (C.UTF-8)", sortFolded, sortShuffled);
  Row("cat of the saved file", cat, cat);
  if (opened != plan.size() || pasted != plan.size()) std::fprintf(stderr, "the plan did not read back whole\n");
  for (const std::string& message : dialogs.Messages()) std::fprintf(stderr, "message: %s\n", message.c_str());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench::Run(argc > 1 ? std::max(1, std::atoi(argv[1])) : 3);
  return 0;
}
