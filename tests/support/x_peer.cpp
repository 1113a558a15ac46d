/*
 * Starts real programs as subprocesses and watches them, and the X clipboard, from outside the
 * code under test. A Child has its streams on files in a temp folder of its own; Wait ends it once
 * and reads those files back, and the destructor removes the folder. Run does both for one-shot
 * commands, and the clipboard and message box helpers go through Run. The holder and process
 * helpers poll /proc and signal 0 instead, so they also cover processes that the test did not
 * start itself.
 */
#include "tests/support/x_peer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/clipboard/holder_launch.h"

extern char** environ;

namespace x_peer {
namespace {

using namespace std::chrono_literals;

// A missing or unreadable file reads as an empty string, so a process that ends during a scan of
// /proc simply has no arguments.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Each changed name is first dropped from the inherited list, so "PATH=/bin" goes when "PATH" is a
// key, and then added again if it has a value. No name is thus listed with both its old and its
// new value.
std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!changes.contains(text.substr(0, text.find('=')))) result.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

// The pointers lead into `texts`, which must outlive them unchanged; the closing null is how exec
// finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::string& input,
             const std::map<std::string, std::optional<std::string>>& environment, const std::vector<int>& closed) {
  std::string pattern = (std::filesystem::temp_directory_path() / "branchwick-peer-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern;
  std::ofstream(folder_ + "/in", std::ios::binary) << input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::pair<std::string, int> streams[] = {{folder_ + "/in", O_RDONLY},
                                                 {folder_ + "/out", O_WRONLY | O_CREAT},
                                                 {folder_ + "/err", O_WRONLY | O_CREAT}};
  // Each file is opened on exactly the descriptor it replaces; one named in `closed` is shut in
  // the child and gets no file.
  for (int fd = 0; fd < 3; ++fd) {
    if (std::find(closed.begin(), closed.end(), fd) != closed.end()) {
      posix_spawn_file_actions_addclose(&actions, fd);
    } else {
      posix_spawn_file_actions_addopen(&actions, fd, streams[fd].first.c_str(), streams[fd].second, 0600);
    }
  }
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = Environment(environment);
  auto argp = Pointers(arguments);
  auto envp = Pointers(variables);
  // A failed start leaves -1, which makes Wait return an empty Outcome at once instead of waiting
  // for a process that does not exist.
  if (::posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() {
  Wait(0);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

// Works once per program: the process is reaped here and pid_ cleared, so a later call, such as
// the destructor's, returns an empty Outcome.
Outcome Child::Wait(int seconds) {
  Outcome outcome;
  if (pid_ < 0) return outcome;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  pid_t done;
  // The process is asked before the clock, so Wait(0) still collects a program that has already
  // ended.
  while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(10ms);
  }
  // Still running at the deadline: kill it, then block until it is reaped so that no zombie stays.
  // `exit` remains empty.
  if (done == 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  } else if (WIFEXITED(status)) {
    outcome.exit = WEXITSTATUS(status);
  }
  pid_ = -1;
  outcome.out = ReadFile(folder_ + "/out");
  outcome.err = ReadFile(folder_ + "/err");
  return outcome;
}

// Reads the whole file anew on each round. The program's end is not noticed, so without the text
// this takes the full time.
bool Child::AwaitError(const std::string& text, int seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (ReadFile(folder_ + "/err").find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

Outcome Run(const std::vector<std::string>& argv, const std::string& input,
            const std::map<std::string, std::optional<std::string>>& environment) {
  Child child(argv, input, environment);
  return child.Wait();
}

std::string DistProgram(const std::string& name) { return std::string(BRANCHWICK_DIST_DIR) + "/" + name; }

void SetClipboard(const std::string& text, const std::string& type) {
  Run({"xclip", "-i", "-selection", "clipboard", "-t", type}, text);
  // xclip takes the selection in a child of its own after it returned.
  for (int tries = 0; tries < 500; ++tries) {
    // Asks for the offered types until `type` is among them, with at least 10 ms between the up to
    // 500 tries.
    const Outcome targets = Run({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"});
    if (targets.exit == 0 && targets.out.find(type) != std::string::npos) return;
    std::this_thread::sleep_for(10ms);
  }
  throw std::runtime_error("xclip did not take the clipboard");
}

std::optional<std::string> ReadClipboard() {
  const Outcome read = Run({"xclip", "-o", "-selection", "clipboard"});
  // An empty `exit` also differs from 0, so a reader that was killed or could not start gives
  // nothing too.
  if (read.exit != 0) return std::nullopt;
  return read.out;
}

std::vector<std::string> CommandLine(pid_t process) {
  const std::string text = ReadFile("/proc/" + std::to_string(process) + "/cmdline");
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < text.size();) {
    // Arguments end in a NUL: "Copy\0x\0" gives "Copy" from 0 to 4 and "x" from 5 to 6, then start
    // is 7, the size. min() covers a last argument without its NUL.
    const std::size_t end = std::min(text.find('\0', start), text.size());
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

std::vector<pid_t> HolderProcesses() {
  std::vector<pid_t> found;
  const std::string program = DistProgram("Copy");
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    // Skips names such as "self", on which stoi would throw.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t process = std::stoi(name);
    const auto arguments = CommandLine(process);
    if (arguments.size() != 2 || arguments[1] != platform::kClipboardHolderArgument) continue;
    std::error_code linkError;
    // The argument alone could belong to another build's Copy, so the executable must be the one
    // in dist/. The kernel gives a resolved path, which matches only if the dist path has no links
    // in it.
    const auto exe = std::filesystem::read_symlink(entry.path() / "exe", linkError);
    if (!linkError && exe == program) found.push_back(process);
  }
  return found;
}

std::vector<pid_t> AwaitHolders(size_t count, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::vector<pid_t> holders = HolderProcesses();
  while (holders.size() > count && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(20ms);
    holders = HolderProcesses();
  }
  return holders;
}

bool AwaitEnd(const std::vector<pid_t>& processes, int seconds) {
  // One deadline for the whole list, not one for each process.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (const pid_t process : processes) {
    // Signal 0 delivers nothing; it only asks whether the process is there.
    while (::kill(process, 0) == 0) {
      // A zombie has ended; only its parent has not looked yet.
      const std::string stat = ReadFile("/proc/" + std::to_string(process) + "/stat");
      if (stat.find(") Z ") != std::string::npos) break;
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(20ms);
    }
  }
  return true;
}

bool CloseMessageBox(const std::string& caption) {
  // Without a window manager the box gets the focus by hand, then Enter presses OK.
  const Outcome found = Run({"timeout", "15", "xdotool", "search", "--sync", "--name", "^" + caption + "$"});
  if (found.exit != 0 || found.out.empty()) return false;
  const std::string window = found.out.substr(0, found.out.find('\n'));
  const Outcome pressed = Run({"xdotool", "windowfocus", "--sync", window, "key", "Return"});
  return pressed.exit == 0;
}

}  // namespace x_peer
