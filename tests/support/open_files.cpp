/*
 * Forks, lowers the child's soft and hard descriptor limits, and passes on its exit status; 125
 * also means setrlimit failed.
 */
#include "tests/support/open_files.h"

#include <sys/wait.h>
#include <unistd.h>

int WithOpenFiles(rlim_t files, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{files, files};
    ::_exit(::setrlimit(RLIMIT_NOFILE, &limit) == 0 ? body() : 125);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
