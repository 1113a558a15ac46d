// The scan, Create's walk, Branchwick's creation run and Create's paste on
// 1,110- and 11,110-folder trees, on the simulated share (each request answered after
// 1 ms, as by a network share) and on local memory, side by side with
// find -type d, find | xargs mkdir -p and a loop of one mkdir after the
// other on one thread. One run of each; the share rows are left out when
// FUSE cannot mount.
//
//   bench_share --at PLACE FOLDER FRESH
//
// times the same contenders in FOLDER (whose src the caller made), running
// the shell command FRESH before each: sftp_bench.sh measures a real SFTP
// server through sshfs so.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EXE/plan/creation_run.h"
#include "EXE/plan/source_scan.h"
#include "Make/paste_state.h"
#include "Make/paste_structures.h"
#include "Make/source_tree.h"
#include "bench/bench_clock.h"
#include "bench/share/slow_share_mount.h"
#include "platform/recording/recording_dialogs.h"

namespace share_bench {
namespace {

namespace stdfs = std::filesystem;

// `levels` levels of ten folders each below `top`.
void MakeTree(const std::string& top, int levels) {
  ::mkdir(top.c_str(), 0777);
  if (levels == 0) return;
  for (int i = 0; i < 10; ++i) MakeTree(top + "/f" + std::to_string(i), levels - 1);
}

std::vector<std::string> Scan(const std::string& source) {
  AppState state;
  state.sourcePath = source;
  state.form.chkDir = {1, 0};
  platform::RecordingDialogs dialogs("Branchwick");
  std::vector<std::string> batch;
  if (!plan::ScanSourceTree(state.sourcePath, batch, state, dialogs) || !dialogs.Messages().empty()) std::abort();
  return batch;
}

void Walk(const std::string& source) {
  PasteState state;
  state.currentSource = source;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  if (!create::ListSourceTree(state, dialogs)) std::abort();
}

void Run(const std::vector<std::string>& plan, const std::string& destination) {
  AppState state;
  state.form.txtPath[1] = destination;
  state.form.LstFolder.AddSortedBatch(std::vector<std::string>(plan));
  platform::RecordingDialogs dialogs("Branchwick");
  if (!plan::CreatePlannedFolders(state, dialogs)) std::abort();
}

void Paste(const std::string& source, const std::string& target) {
  PasteState state;
  state.currentSource = source;
  state.currentTarget = target;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  if (!create::PasteStructurePair(state, dialogs) || !dialogs.Messages().empty()) std::abort();
}

// The plan made as a program of one thread would: one mkdir after the other, in plan order.
void MakeOneByOne(const std::vector<std::string>& plan, const std::string& destination) {
  for (const std::string& entry : plan) {
    if (::mkdir((destination + entry).c_str(), 0777) != 0) std::abort();
  }
}

struct Row {
  std::string place;
  std::size_t folders;
  double find, scan, walk, xargs, loop, run, paste;
};

// Times every contender in `folder` (the share's mount point or a local one);
// `fresh` remounts before each.
Row Measure(const std::string& place, const std::string& folder, const std::function<void()>& fresh) {
  const std::string source = folder + "/src";
  Row row{place, 0, 0, 0, 0, 0, 0, 0, 0};
  fresh();
  row.find = bench::SecondsOf([&] { bench::Shell("find '" + source + "' -type d > /dev/null"); });
  fresh();
  std::vector<std::string> plan;
  row.scan = bench::SecondsOf([&] { plan = Scan(source); });
  row.folders = plan.size();
  fresh();
  row.walk = bench::SecondsOf([&] { Walk(source); });
  fresh();
  stdfs::create_directories(folder + "/t1");
  row.xargs = bench::SecondsOf(
      [&] { bench::Shell("cd '" + folder + "' && find src -type d -print0 | (cd t1 && xargs -0 mkdir -p)"); });
  fresh();
  stdfs::create_directories(folder + "/t4");
  row.loop = bench::SecondsOf([&] { MakeOneByOne(plan, folder + "/t4"); });
  fresh();
  stdfs::create_directories(folder + "/t2");
  row.run = bench::SecondsOf([&] { Run(plan, folder + "/t2"); });
  fresh();
  stdfs::create_directories(folder + "/t3");
  row.paste = bench::SecondsOf([&] { Paste(source, folder + "/t3"); });
  return row;
}

void Print(const Row& row) {
  // The creation run and the paste beside both ways of making the folders.
  std::printf(
      "%-10s %7zu  find %7.3f  scan %7.3f (%.3fx)  walk %7.3f (%.3fx)  find|xargs %7.3f  loop %7.3f"
      "  run %7.3f (%.3fx xargs, %.3fx loop)  paste %7.3f (%.3fx xargs, %.3fx loop)\n",
      row.place.c_str(), row.folders, row.find, row.scan, row.scan / row.find, row.walk, row.walk / row.find, row.xargs,
      row.loop, row.run, row.run / row.xargs, row.run / row.loop, row.paste, row.paste / row.xargs,
      row.paste / row.loop);
  std::fflush(stdout);
}

std::string LocalFolder() {
  return stdfs::is_directory("/dev/shm") ? "/dev/shm" : stdfs::temp_directory_path().string();
}

}  // namespace
}  // namespace share_bench

int main(int argc, char* argv[]) {
  using namespace share_bench;
  if (argc == 5 && std::string(argv[1]) == "--at") {
    const std::string fresh = argv[4];
    Print(Measure(argv[2], argv[3], [&] {
      if (!bench::Shell(fresh)) std::abort();
    }));
    return 0;
  }
  const std::string top = stdfs::temp_directory_path().string() + "/branchwick-share-bench";
  const std::string local = LocalFolder() + "/branchwick-share-bench-local";
  for (const int levels : {3, 4}) {
    stdfs::remove_all(top);
    stdfs::remove_all(local);
    const std::string backing = top + "/backing";
    stdfs::create_directories(backing);
    MakeTree(backing + "/src", levels);
    stdfs::create_directories(local);
    MakeTree(local + "/src", levels);
    bench::SlowShareMount share(backing, top + "/mount");
    if (share.Mount()) {
      Print(Measure("share", top + "/mount", [&] {
        if (!share.Mount()) std::abort();
      }));
    } else {
      std::printf("the simulated share cannot mount here: its rows are left out\n");
    }
    share.Unmount();
    Print(Measure("tmpfs", local, [] {}));
  }
  stdfs::remove_all(top);
  stdfs::remove_all(local);
  return 0;
}
