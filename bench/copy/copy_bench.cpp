// Copy with 10,000 folder arguments: the command-line logic alone, and the
// whole program on the X display (holder start included). Median of rounds.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Copy/copy_folder_list.h"
#include "platform/clipboard/clipboard.h"
#include "platform/recording/recording_dialogs.h"

extern char** environ;

namespace copy_bench {
namespace {

namespace stdfs = std::filesystem;
constexpr int kFolders = 10000;
constexpr int kRounds = 5;

// Takes the text and keeps it, as the clipboard would.
class KeptText : public platform::Clipboard {
 public:
  platform::ClipboardStatus SetText(const std::string& text) override {
    kept = text;
    return platform::ClipboardStatus::Ok;
  }
  platform::ClipboardRead GetText() override { return {platform::ClipboardStatus::Ok, kept}; }
  std::string kept;
};

template <typename Body>
double Median(Body body) {
  std::vector<double> seconds;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    body();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

bool RunCopy(const std::vector<std::string>& items) {
  const std::string program = std::string(BRANCHWICK_DIST_DIR) + "/Copy";
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const auto& item : items) argv.push_back(const_cast<char*>(item.c_str()));
  argv.push_back(nullptr);
  pid_t child;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace
}  // namespace copy_bench

int main() {
  using namespace copy_bench;
  const std::string top = (stdfs::temp_directory_path() / "branchwick-copy-bench").string();
  stdfs::remove_all(top);
  stdfs::create_directories(top);
  std::vector<std::string> items;
  for (int i = 0; i < kFolders; ++i) {
    items.push_back(top + "/folder " + std::to_string(i));
    ::mkdir(items.back().c_str(), 0777);
  }

  const double logic = Median([&] {
    KeptText clipboard;
    platform::RecordingDialogs dialogs("Branchwick_Copy");
    if (!copy::CopyFolderList(items, clipboard, dialogs)) std::abort();
  });
  std::printf("CopyFolderList, %d folders:         %8.4f s\n", kFolders, logic);

  if (std::getenv("DISPLAY") == nullptr) {
    std::printf("no DISPLAY: the whole program is not timed\n");
  } else {
    const double program = Median([&] {
      if (!RunCopy(items)) std::abort();
    });
    std::printf("Copy program, %d folders (to exit): %8.4f s\n", kFolders, program);
  }
  stdfs::remove_all(top);
  return 0;
}
