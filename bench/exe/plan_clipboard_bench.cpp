// Times 貼り付け of a million-line outline into an empty plan and below an
// entry of a million-entry plan, and コピー of that plan, through a clipboard
// in memory (the X server's transfer is not ours to time), beside sort of the
// same text. Usage: bench_plan_clipboard [rounds]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EXE/commands/plan_clipboard_commands.h"
#include "EXE/commands/source_input.h"
#include "bench/bench_clock.h"
#include "platform/recording/recording_dialogs.h"

namespace bench {
namespace {

// Keeps what was set, as the clipboard would.
class KeptClipboard : public platform::Clipboard {
 public:
  platform::ClipboardStatus SetText(const std::string& text) override {
    text_ = text;
    data_.reset();
    return platform::ClipboardStatus::Ok;
  }
  platform::ClipboardRead GetText() override { return {platform::ClipboardStatus::Ok, text_}; }
  platform::ClipboardStatus SetTextAndData(const std::string& text, const platform::ClipboardData& data) override {
    text_ = text;
    data_ = data;
    return platform::ClipboardStatus::Ok;
  }
  platform::ClipboardRead GetData(const std::string& type) override {
    if (!data_ || data_->type != type) return {platform::ClipboardStatus::NoText, {}};
    return {platform::ClipboardStatus::Ok, data_->bytes};
  }

 private:
  std::string text_;
  std::optional<platform::ClipboardData> data_;
};

// 100 x 100 x 100 names a tab a level: 1,010,100 lines.
std::string MillionLineOutline() {
  std::string text;
  for (int a = 0; a < 100; ++a) {
    text += "2026年度_" + std::to_string(a) + "\n";
    for (int b = 0; b < 100; ++b) {
      text += "\t案件" + std::to_string(b) + "\n";
      for (int c = 0; c < 100; ++c) text += "\t\t見積" + std::to_string(c) + "\n";
    }
  }
  return text;
}

double MedianOf(int rounds, const std::function<void()>& prepare, const std::function<void()>& body) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    prepare();
    times.push_back(SecondsOf(body));
  }
  return Median(times);
}

void Run(int rounds) {
  const std::string outline = MillionLineOutline();
  std::string folder = (std::filesystem::temp_directory_path() / "bench_plan_clipboard.XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return;
  std::ofstream(folder + "/outline.txt", std::ios::binary) << outline;
  platform::RecordingDialogs dialogs("Branchwick");
  KeptClipboard clipboard;
  AppState state;

  const auto emptyPlan = [&] {
    state = AppState();
    commands::StartUp(state);
    clipboard.SetText(outline);
  };
  const double pasteEmpty = MedianOf(rounds, emptyPlan, [&] { commands::RunPasteCommand(state, clipboard, dialogs); });
  const std::size_t entries = state.form.LstFolder.Count();
  const double copy = MedianOf(
      rounds, [] {}, [&] { commands::RunCopyCommand(state, clipboard, dialogs); });
  const auto fullPlanSelected = [&] {
    emptyPlan();
    commands::RunPasteCommand(state, clipboard, dialogs);
    state.form.LstFolder.Highlight(0);
    state.selectedIndex = 0;
  };
  const double pasteBelow =
      MedianOf(rounds, fullPlanSelected, [&] { commands::RunPasteCommand(state, clipboard, dialogs); });
  const auto copiedPlan = [&] {
    emptyPlan();
    commands::RunPasteCommand(state, clipboard, dialogs);
    commands::RunCopyCommand(state, clipboard, dialogs);
    state = AppState();
    commands::StartUp(state);
  };
  const double pastePlanType =
      MedianOf(rounds, copiedPlan, [&] { commands::RunPasteCommand(state, clipboard, dialogs); });
  const double sort = MedianOf(
      rounds, [] {},
      [&] {
        if (std::system(("LC_ALL=C sort '" + folder + "/outline.txt' > /dev/null").c_str()) != 0)
          std::fprintf(stderr, "sort failed\n");
      });

  std::printf("| step (%zu entries)                        | median    |\n", entries);
  std::printf("|--------------------------------------------------|-----------|\n");
  std::printf("| paste the outline into an empty plan             | %7.3f s |\n", pasteEmpty);
  std::printf("| paste it below an entry of the full plan         | %7.3f s |\n", pasteBelow);
  std::printf("| copy the whole plan (outline and plan file)      | %7.3f s |\n", copy);
  std::printf("| paste a copied plan (plan type) into empty plan  | %7.3f s |\n", pastePlanType);
  std::printf("| sort of the outline's text                       | %7.3f s |\n", sort);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench::Run(argc > 1 ? std::max(1, std::atoi(argv[1])) : 3);
  return 0;
}
