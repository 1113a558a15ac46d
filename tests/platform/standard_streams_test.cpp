/*
 * Closes one standard descriptor at a time in a forked child, so the test process keeps its own
 * streams, and reads the verdict from the child's exit status. A second test checks that open
 * streams are left alone.
 */
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the child found, as its exit value: 0 when all was well.
int CheckedInChild(int closed) {
  ::close(closed);
  platform::OpenMissingStandardStreams();
  struct stat null {};
  struct stat got {};
  if (::stat("/dev/null", &null) != 0 || ::fstat(closed, &got) != 0) return 1;
  if (got.st_rdev != null.st_rdev || !S_ISCHR(got.st_mode)) return 2;
  // The next file opened keeps clear of the standard streams.
  const int next = ::open("/dev/null", O_RDONLY);
  // open returns the lowest free descriptor, so a number above 2 shows that 0, 1 and 2 are all
  // taken.
  return next > STDERR_FILENO ? 0 : 3;
}

TEST(OpenMissingStandardStreams, AClosedStreamBecomesDevNullAndTheNextFileKeepsClear) {
  for (const int closed : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    SCOPED_TRACE(closed);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run or appear twice.
    if (child == 0) ::_exit(CheckedInChild(closed));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

TEST(OpenMissingStandardStreams, OpenStreamsStayAsTheyAre) {
  const int before = ::fcntl(STDERR_FILENO, F_GETFL);
  struct stat was {};
  ASSERT_EQ(::fstat(STDERR_FILENO, &was), 0);
  platform::OpenMissingStandardStreams();
  struct stat now {};
  ASSERT_EQ(::fstat(STDERR_FILENO, &now), 0);
  EXPECT_EQ(now.st_ino, was.st_ino);
  EXPECT_EQ(::fcntl(STDERR_FILENO, F_GETFL), before);
}

}  // namespace
