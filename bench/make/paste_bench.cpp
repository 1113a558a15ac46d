// Create's paste of a 100 x 100 x 10 source (110,100 folders) against its
// floor (one listing per folder, then a plain mkdir loop over the same
// paths), rsync and find | xargs mkdir -p, in the same run. Prints the
// median of a few rounds of each, then 2,000 copies of one folder pasted in
// one run (each copy takes the next " (n)"). BRANCHWICK_BENCH_DIR picks the
// file system.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Make/paste_state.h"
#include "Make/paste_structures.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"

namespace paste_bench {
namespace {

namespace stdfs = std::filesystem;
constexpr int kRounds = 5;

void MakeSource(const std::string& top) {
  ::mkdir(top.c_str(), 0777);
  for (int a = 0; a < 100; ++a) {
    const std::string pa = top + "/a" + std::to_string(a);
    ::mkdir(pa.c_str(), 0777);
    for (int b = 0; b < 100; ++b) {
      const std::string pb = pa + "/b" + std::to_string(b);
      ::mkdir(pb.c_str(), 0777);
      for (int c = 0; c < 10; ++c) ::mkdir((pb + "/c" + std::to_string(c)).c_str(), 0777);
    }
  }
}

void ListInto(const std::string& folder, const std::string& relative, std::vector<std::string>& out) {
  const auto names = platform::ReadSubfolderNames(folder);
  if (!names) return;
  for (const auto& name : *names) {
    out.push_back(relative + "/" + name);
    ListInto(folder + "/" + name, relative + "/" + name, out);
  }
}

void Floor(const std::string& source, const std::string& target) {
  std::vector<std::string> relatives = {"/src"};
  ListInto(source, "/src", relatives);
  for (const auto& relative : relatives) ::mkdir((target + relative).c_str(), 0777);
}

void Ours(const std::string& source, const std::string& target) {
  PasteState state;
  state.currentSource = source;
  state.currentTarget = target;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  if (!create::PasteStructurePair(state, dialogs) || !dialogs.Messages().empty()) std::abort();
}

constexpr int kCopies = 2000;

// kCopies pastes of one folder under one target in one run.
double NumberedCopies(const std::string& top) {
  const std::string one = top + "/one";
  const std::string target = top + "/numbered";
  stdfs::create_directories(one + "/inside");
  stdfs::create_directories(target);
  PasteState state;
  state.currentTarget = target;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  const auto start = std::chrono::steady_clock::now();
  for (int copy = 0; copy < kCopies; ++copy) {
    state.currentSource = one;
    if (!create::PasteStructurePair(state, dialogs)) std::abort();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::abort();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// On a disk the figures are the disk's; memory shows what the programs cost.
std::string BenchFolder() {
  if (const char* chosen = std::getenv("BRANCHWICK_BENCH_DIR")) return chosen;
  return stdfs::is_directory("/dev/shm") ? "/dev/shm" : stdfs::temp_directory_path().string();
}

}  // namespace
}  // namespace paste_bench

int main() {
  using namespace paste_bench;
  const std::string top = BenchFolder() + "/branchwick-paste-bench";
  stdfs::remove_all(top);
  stdfs::create_directories(top);
  const std::string source = top + "/src";
  MakeSource(source);

  struct Contender {
    const char* name;
    std::function<void(const std::string&)> run;  // given a fresh, empty target
    std::vector<double> seconds;
  };
  std::vector<Contender> contenders = {
      {"floor: listing + mkdir loop", [&](const std::string& t) { Floor(source, t); }, {}},
      {"Create (PasteStructurePair)", [&](const std::string& t) { Ours(source, t); }, {}},
      {"rsync -a -f\"+ */\" -f\"- *\"",
       [&](const std::string& t) { Shell("rsync -a -f'+ */' -f'- *' '" + top + "/src' '" + t + "/'"); },
       {}},
      {"find | xargs mkdir -p",
       [&](const std::string& t) {
         Shell("cd '" + top + "' && find src -type d -print0 | (cd '" + t + "' && xargs -0 mkdir -p)");
       },
       {}},
  };
  // For a profile of one of them: BRANCHWICK_BENCH_ONLY="Create" runs only those
  // whose name starts so (the floor then compares with itself).
  if (const char* only = std::getenv("BRANCHWICK_BENCH_ONLY")) {
    std::erase_if(contenders, [&](const Contender& c) { return !std::string_view(c.name).starts_with(only); });
    if (contenders.empty()) return 1;
  }
  // Warm the cache once so every contender meets the same source.
  std::vector<std::string> warm;
  ListInto(source, "", warm);
  std::printf("source folders: %zu in %s\n", warm.size() + 1, top.c_str());
  std::fflush(stdout);

  for (int round = 0; round < kRounds; ++round) {
    for (auto& contender : contenders) {
      const std::string target = top + "/t";
      stdfs::remove_all(target);
      stdfs::create_directory(target);
      const auto start = std::chrono::steady_clock::now();
      contender.run(target);
      contender.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  const double floor = Median(contenders[0].seconds);
  for (const auto& contender : contenders) {
    const double median = Median(contender.seconds);
    std::printf("%-32s %8.3f s  %5.2fx floor\n", contender.name, median, median / floor);
  }
  if (std::getenv("BRANCHWICK_BENCH_ONLY") == nullptr)
    std::printf("%d copies of one folder, one run %8.3f s\n", kCopies, NumberedCopies(top));
  stdfs::remove_all(top);
  return 0;
}
