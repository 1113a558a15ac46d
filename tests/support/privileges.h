#pragma once

#include <functional>
#include <optional>
#include <string>

// Permission bits do not stop root. These run a piece of a test where they do.

// Runs `body` in a forked child that has dropped to an unprivileged user when
// the tests run as root; returns its exit value, or nothing when the child
// could not be started or did not exit normally.
std::optional<int> RunUnprivileged(const std::function<int()>& body);

// The uid the child of RunUnprivileged runs as; give it the folders it needs.
unsigned UnprivilegedUid();

// A file system mounted on a folder for the length of a test (root only).
class TestMount {
 public:
  TestMount(const TestMount&) = delete;
  TestMount& operator=(const TestMount&) = delete;
  ~TestMount();
  bool mounted() const { return mounted_; }
  // Why it is not mounted, for the skip message.
  const std::string& reason() const { return reason_; }

 protected:
  TestMount(const char* source, const std::string& folder, const char* type, unsigned long flags, const char* data);

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string reason_;
};

// A small tmpfs mounted on a folder.
class SmallMount : public TestMount {
 public:
  // data as for mount -o, such as "size=64k"; readOnly mounts it read-only.
  SmallMount(const std::string& folder, const std::string& data, bool readOnly = false);
};

// A folder mounted a second time on another, such as one inside itself.
class BindMount : public TestMount {
 public:
  BindMount(const std::string& from, const std::string& onto);
};

// An overlay of `upper` (where its changes go, `work` beside it) over `lower`, mounted on `merged`.
class OverlayMount : public TestMount {
 public:
  OverlayMount(const std::string& lower, const std::string& upper, const std::string& work, const std::string& merged);
};
