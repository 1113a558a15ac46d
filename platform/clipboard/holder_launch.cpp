#include "platform/clipboard/holder_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

extern char** environ;

namespace platform {
namespace {

// A holder that has not taken the clipboard by then is not coming.
constexpr int kReportWaitMs = 15000;

class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  bool Valid() const { return ends_[0] >= 0; }
  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int ends_[2];
};

// A holder that died early must not kill us with SIGPIPE while we write.
class IgnoredBrokenPipe {
 public:
  IgnoredBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
  IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;
  ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

bool AwaitReport(int fd) {
  pollfd wait{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&wait, 1, kReportWaitMs);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  char report = 0;
  ssize_t got;
  do {
    got = ::read(fd, &report, 1);
  } while (got < 0 && errno == EINTR);
  return got == 1 && report == kHolderReadyReport;
}

void Reap(pid_t child, bool reported) {
  // A reported holder lives on in its own session; only a failed one is ended here.
  if (reported) return;
  ::kill(child, SIGKILL);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool LaunchClipboardHolder(const std::string& program, const std::string& name, const std::string& payload) {
  Pipe input;
  Pipe report;
  if (!input.Valid() || !report.Valid()) return false;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input.ReadEnd(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, report.WriteEnd(), STDOUT_FILENO);
  // Nothing else of ours: a descriptor this program inherited (a shell's pipe,
  // a log file on a removable disk) would stay open as long as the holder runs.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // Its own session: closing the terminal or the file manager must not end it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  const std::string argument(kClipboardHolderArgument);
  char* const argv[] = {const_cast<char*>(name.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  input.CloseRead();
  report.CloseWrite();
  if (spawned != 0) return false;

  bool written;
  {
    IgnoredBrokenPipe guard;
    written = WriteAll(input.WriteEnd(), payload);
  }
  input.CloseWrite();
  const bool reported = written && AwaitReport(report.ReadEnd());
  Reap(child, reported);
  return reported;
}

}  // namespace platform
