#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The independent side of the clipboard tests: real programs started as
// subprocesses on the test's X display (xclip as reader and writer, xdotool
// to close a message box, the built Copy and Create themselves).
namespace x_peer {

struct Outcome {
  std::optional<int> exit;  // nothing when it had to be killed or died of a signal
  std::string out;
  std::string err;
};

// A started program; its output goes to files, so a child it leaves behind
// (xclip, our holder) cannot keep a pipe open.
class Child {
 public:
  // `environment` entries replace or, with an empty optional, remove variables;
  // the standard streams named in `closed` (0, 1, 2) start closed.
  Child(const std::vector<std::string>& argv, const std::string& input = {},
        const std::map<std::string, std::optional<std::string>>& environment = {}, const std::vector<int>& closed = {});
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();
  // Waits up to the given seconds, then kills it.
  Outcome Wait(int seconds = 20);
  // Waits up to the given seconds for the text to appear on its standard error.
  bool AwaitError(const std::string& text, int seconds = 20) const;

 private:
  pid_t pid_ = -1;
  std::string folder_;
};

Outcome Run(const std::vector<std::string>& argv, const std::string& input = {},
            const std::map<std::string, std::optional<std::string>>& environment = {});

// The deliverables as built into dist/.
std::string DistProgram(const std::string& name);

// Puts the text on the clipboard with xclip and waits until xclip serves it.
void SetClipboard(const std::string& text, const std::string& type = "UTF8_STRING");

// The clipboard's text as xclip reads it; nothing when it offers none.
std::optional<std::string> ReadClipboard();

// The arguments a running process was started with, its own name first.
std::vector<std::string> CommandLine(pid_t process);

// The holder processes of our Copy that are still running.
std::vector<pid_t> HolderProcesses();

// Waits until at most `count` holders run; the holders then (more when the wait ran out).
std::vector<pid_t> AwaitHolders(size_t count, int seconds = 10);

// Waits for the given processes to end; false when one is still there after the wait.
bool AwaitEnd(const std::vector<pid_t>& processes, int seconds = 10);

// Waits for a message box with this caption and presses its OK button by key.
bool CloseMessageBox(const std::string& caption);

}  // namespace x_peer
