// Times the plan operations, the scan and the creation run against their
// peers in the same run and prints the ratios. Usage: bench_plan [rounds] [tree]
// ("tree": only the scan and the creation run, for a profile of them)
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EXE/commands/source_input.h"
#include "EXE/plan/creation_run.h"
#include "EXE/plan/plan_operations.h"
#include "bench/bench_clock.h"
#include "platform/recording/recording_dialogs.h"

namespace bench {
namespace {

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// Mixed-case names of 12 to 20 bytes, so some texts sit inline and some not.
std::vector<std::string> MillionEntries() {
  std::vector<std::string> entries;
  entries.reserve(1000000);
  for (int a = 0; a < 100; ++a) {
    for (int b = 0; b < 100; ++b) {
      for (int c = 0; c < 100; ++c) {
        entries.push_back("/Top" + std::to_string(a) + "/mid" + std::to_string(b) + "/Leaf" + std::to_string(c));
      }
    }
  }
  std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
  return entries;
}

void ListOperations() {
  const std::vector<std::string> entries = MillionEntries();
  std::size_t textBytes = 0;
  for (const std::string& e : entries) textBytes += e.size();

  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  const std::size_t before = mallinfo2().uordblks;
  std::vector<std::string> copy = entries;
  const double batch = SecondsOf([&] { state.form.LstFolder.AddSortedBatch(std::move(copy)); });
  const std::size_t after = mallinfo2().uordblks;
  std::vector<std::string> peer = entries;
  const double byBytes = SecondsOf([&] { std::stable_sort(peer.begin(), peer.end()); });
  std::printf(
      "AddSortedBatch, 1,000,000 shuffled entries:  %.3f s, std::stable_sort by bytes %.3f s, "
      "ratio %.2f\n",
      batch, byBytes, batch / byBytes);
  std::printf("memory beyond the texts:                     %.1f bytes per entry\n",
              (static_cast<double>(after - before) - static_cast<double>(textBytes)) / 1e6);

  PlanList scanned;
  const double inOrder = SecondsOf([&] { scanned.AddSortedBatch(std::move(peer)); });
  std::printf("AddSortedBatch, 1,000,000 in order (a scan): %.3f s\n", inOrder);

  std::vector<std::string> more;
  for (int i = 0; i < 1000; ++i) more.push_back("/Top50/new" + std::to_string(i));
  const double merge = SecondsOf([&] { state.form.LstFolder.AddSortedBatch(more); });
  std::printf("AddSortedBatch, 1,000 into 1,000,000:        %.3f s\n", merge);

  // /Top1 with the 10,000 entries below it.
  state.form.LstFolder.AddSorted("/Top1");
  for (std::size_t i = 0; i < state.form.LstFolder.Count(); ++i) {
    if (state.form.LstFolder.TextAt(i) == "/Top1") state.selectedIndex = static_cast<int>(i);
  }
  plan::SplitSelectedEntry(state);
  state.pendingName = "Renamed";
  const double rename = SecondsOf([&] { plan::BuildPlan(PlanMode::RenameEntry, state, dialogs); });
  const double remove = SecondsOf([&] { plan::DeleteSelectedSubtree(state); });
  std::printf("rename of a 10,001-entry subtree:            %.4f s\n", rename);
  std::printf("delete of a 10,001-entry subtree:            %.4f s\n", remove);
  state.selectedIndex = 0;
  state.pendingName = "n";
  state.serialPosition = SerialPosition::NoNumber;
  state.serialCount = 1;
  const double insert = SecondsOf([&] { plan::BuildPlan(PlanMode::InsertUnder, state, dialogs); });
  std::printf("insert under the first of 1,000,000:         %.3f s\n", insert);
}

void MakeSourceTree(const std::string& source) {
  std::filesystem::create_directory(source);
  for (int a = 0; a < 100; ++a) {
    const std::string top = source + "/d" + std::to_string(a);
    ::mkdir(top.c_str(), 0777);
    for (int b = 0; b < 100; ++b) {
      const std::string mid = top + "/e" + std::to_string(b);
      ::mkdir(mid.c_str(), 0777);
      for (int c = 0; c < 10; ++c) ::mkdir((mid + "/f" + std::to_string(c)).c_str(), 0777);
    }
  }
}

void TreeWork(const std::string& work, int rounds) {
  const std::string source = work + "/src";
  MakeSourceTree(source);

  AppState state;
  platform::RecordingDialogs dialogs("Branchwick");
  std::vector<double> ours;
  std::vector<double> find;
  for (int i = 0; i < rounds; ++i) {
    find.push_back(SecondsOf([&] { Run("find '" + source + "' -type d > /dev/null"); }));
    ours.push_back(SecondsOf([&] { commands::LoadSourceFolder(source, state, dialogs); }));
  }
  std::printf("scan of %zu folders:  %.3f s, find -type d %.3f s, ratio %.2f\n", state.form.LstFolder.Count(),
              Median(ours), Median(find), Median(ours) / Median(find));

  const std::string destination = work + "/dst";
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < state.form.LstFolder.Count(); ++i) {
    paths.push_back(destination + state.form.LstFolder.TextAt(i));
  }
  std::vector<double> run;
  std::vector<double> loop;
  std::vector<double> xargs;
  state.form.txtPath[1] = destination;
  const auto timed = [&](std::vector<double>& into, const std::function<void()>& body) {
    std::filesystem::create_directory(destination);
    into.push_back(SecondsOf(body));
    // Settled, so the next contender does not pay for this removal.
    bench::Run("rm -rf '" + destination + "' && sync");
  };
  const auto ourRun = [&] { plan::CreatePlannedFolders(state, dialogs); };
  const auto plainLoop = [&] {
    for (const std::string& path : paths) ::mkdir(path.c_str(), 0777);
  };
  const auto findXargs = [&] {
    bench::Run("find '" + source + "' -mindepth 1 -type d -printf '%P\\0' | (cd '" + destination +
               "' && xargs -0 mkdir -p)");
  };
  for (int i = 0; i < rounds; ++i) {
    // Alternate who goes first, so neither always meets a freshly emptied disk.
    if (i % 2 == 0) {
      timed(run, ourRun);
      timed(loop, plainLoop);
    } else {
      timed(loop, plainLoop);
      timed(run, ourRun);
    }
    timed(xargs, findXargs);
  }
  std::printf(
      "creation of %zu folders: %.3f s, mkdir loop %.3f s (ratio %.2f), "
      "find | xargs mkdir -p %.3f s (ratio %.2f)\n",
      paths.size(), Median(run), Median(loop), Median(run) / Median(loop), Median(xargs), Median(run) / Median(xargs));
  if (!dialogs.Messages().empty()) std::printf("messages: %s\n", dialogs.Messages().front().c_str());
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::string pattern = (std::filesystem::temp_directory_path() / "bench_plan.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  if (argc <= 2 || std::string(argv[2]) != "tree") bench::ListOperations();
  bench::TreeWork(pattern, rounds);
  std::filesystem::remove_all(pattern);
  return 0;
}
