// Filling in 1,000 existing project folders with one new sub-folder each:
// Branchwick's 不足分だけ作成 and Create's paste of a plan with fillInExisting,
// beside one mkdir -p process over the same paths, on local memory and on
// the simulated share (each request answered after 1 ms). Each contender
// gets its own fresh copy of the projects; the median of a few runs on local
// memory, one run on the share. The share rows are left out when FUSE cannot
// mount.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EXE/plan/creation_run.h"
#include "Make/paste_state.h"
#include "Make/plan_paste.h"
#include "bench/bench_clock.h"
#include "bench/share/slow_share_mount.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/making/filled_in.h"

namespace fill_in_bench {
namespace {

namespace stdfs = std::filesystem;

constexpr int kProjects = 1000;

std::string Project(int i) {
  std::string digits = std::to_string(i);
  return "/案件_" + std::string(4 - digits.size(), '0') + digits;
}

// The plan: every project, then the new folder in it.
std::vector<std::string> Plan() {
  std::vector<std::string> plan;
  for (int i = 0; i < kProjects; ++i) {
    plan.push_back(Project(i));
    plan.push_back(Project(i) + "/04_納品");
  }
  return plan;
}

// The projects as they stand before the run, each with a folder of its own.
void MakeProjects(const std::string& folder) {
  stdfs::create_directories(folder);
  for (int i = 0; i < kProjects; ++i) {
    const std::string project = folder + Project(i);
    ::mkdir(project.c_str(), 0777);
    ::mkdir((project + "/01_見積").c_str(), 0777);
  }
}

// One mkdir -p process over every planned path, in plan order.
double MkdirLoop(const std::string& target, const std::vector<std::string>& plan) {
  const std::string list = target + ".paths";
  {
    std::ofstream out(list, std::ios::binary);
    for (const std::string& entry : plan) out << entry.substr(1) << '\0';
  }
  const double seconds = bench::SecondsOf([&] {
    if (!bench::Shell("cd '" + target + "' && xargs -0 mkdir -p < '" + list + "'")) std::abort();
  });
  stdfs::remove(list);
  return seconds;
}

double Branchwick(const std::string& target, const std::vector<std::string>& plan) {
  AppState state;
  state.form.txtPath[1] = target;
  state.form.LstFolder.AddSortedBatch(std::vector<std::string>(plan));
  platform::RecordingDialogs dialogs("Branchwick");
  filled_in::Counts counts;
  const double seconds = bench::SecondsOf([&] {
    if (!plan::CreatePlannedFolders(state, dialogs, nullptr, &counts)) std::abort();
  });
  if (counts.made != kProjects || counts.found != kProjects) std::abort();
  return seconds;
}

double Create(const std::string& target, const std::vector<std::string>& plan) {
  PasteState state;
  state.targetFolders = {target};
  state.fillInExisting = true;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  const double seconds = bench::SecondsOf([&] {
    if (!create::MakePlanUnderTargets(state, plan, dialogs, nullptr) || state.somethingFailed) std::abort();
  });
  if (state.foldersMade != kProjects || state.foldersFound != kProjects) std::abort();
  return seconds;
}

struct Row {
  std::string place;
  double mkdir, branchwick, create;
};

// Each contender in a fresh copy of the projects below `folder`, made
// through `backing` (the share's backing folder, or `folder` itself);
// `fresh` remounts before each.
Row Measure(const std::string& place, const std::string& folder, const std::string& backing, int runs,
            const std::function<void()>& fresh) {
  const std::vector<std::string> plan = Plan();
  std::vector<double> mkdir;
  std::vector<double> branchwick;
  std::vector<double> create;
  for (int run = 0; run < runs; ++run) {
    const std::string name = "/run" + std::to_string(run);
    for (const char* contender : {"/m", "/b", "/c"}) MakeProjects(backing + name + contender);
    fresh();
    mkdir.push_back(MkdirLoop(folder + name + "/m", plan));
    fresh();
    branchwick.push_back(Branchwick(folder + name + "/b", plan));
    fresh();
    create.push_back(Create(folder + name + "/c", plan));
  }
  return {place, bench::Median(mkdir), bench::Median(branchwick), bench::Median(create)};
}

void Print(const Row& row) {
  std::printf("%-6s %5d projects  mkdir -p %8.4f s  不足分だけ作成 %8.4f s (%.2fx)  Create %8.4f s (%.2fx)\n",
              row.place.c_str(), kProjects, row.mkdir, row.branchwick, row.branchwick / row.mkdir, row.create,
              row.create / row.mkdir);
  std::fflush(stdout);
}

std::string LocalFolder() {
  return stdfs::is_directory("/dev/shm") ? "/dev/shm" : stdfs::temp_directory_path().string();
}

}  // namespace
}  // namespace fill_in_bench

int main() {
  using namespace fill_in_bench;
  const std::string top = stdfs::temp_directory_path().string() + "/branchwick-fill-in-bench";
  const std::string local = LocalFolder() + "/branchwick-fill-in-bench-local";
  stdfs::remove_all(top);
  stdfs::remove_all(local);
  Print(Measure("tmpfs", local, local, 5, [] {}));
  const std::string backing = top + "/backing";
  stdfs::create_directories(backing);
  {
    bench::SlowShareMount share(backing, top + "/mount");
    if (share.Mount()) {
      Print(Measure("share", top + "/mount", backing, 1, [&] {
        if (!share.Mount()) std::abort();
      }));
    } else {
      std::printf("the simulated share cannot mount here: its row is left out\n");
    }
  }
  stdfs::remove_all(top);
  stdfs::remove_all(local);
  return 0;
}
