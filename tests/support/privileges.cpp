/*
 * Runs test code without root's privileges in a forked child, and mounts file systems for a test's
 * length. The mount classes only choose arguments for the TestMount constructor, which records
 * either success or a reason, and its destructor unmounts only what was mounted.
 */
#include "tests/support/privileges.h"

#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr uid_t kNobody = 65534;
}

unsigned UnprivilegedUid() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }

std::optional<int> RunUnprivileged(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::geteuid() == 0) {
      // Groups and gid must go before the uid: once the uid is dropped, the process may no longer
      // change them.
      if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
          ::setresuid(kNobody, kNobody, kNobody) != 0) {
        ::_exit(126);
      }
    }
    ::_exit(body());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    // A signal can interrupt the wait while the child still runs, so EINTR just waits again.
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

TestMount::TestMount(const char* source, const std::string& folder, const char* type, unsigned long flags,
                     const char* data)
    : folder_(folder) {
  if (::geteuid() != 0) {
    reason_ = "mounting needs root";
    return;
  }
  if (::mount(source, folder.c_str(), type, flags, data) != 0) {
    reason_ = std::string("mount failed: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

TestMount::~TestMount() {
  // A lazy detach succeeds even while something still holds a file open in the mount.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

SmallMount::SmallMount(const std::string& folder, const std::string& data, bool readOnly)
    : TestMount("tmpfs", folder, "tmpfs", readOnly ? MS_RDONLY : 0, data.c_str()) {}

BindMount::BindMount(const std::string& from, const std::string& onto)
    : TestMount(from.c_str(), onto, nullptr, MS_BIND, nullptr) {}

// The joined option string is a temporary that lives until the base constructor returns, long
// enough for mount.
OverlayMount::OverlayMount(const std::string& lower, const std::string& upper, const std::string& work,
                           const std::string& merged)
    : TestMount("overlay", merged, "overlay", 0,
                ("lowerdir=" + lower + ",upperdir=" + upper + ",workdir=" + work).c_str()) {}
