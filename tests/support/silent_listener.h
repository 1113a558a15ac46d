#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A Unix socket that takes every connection and never answers: a desktop
// service (a bus, a compositor) that hangs.
class SilentListener {
 public:
  explicit SilentListener(const std::string& path);
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  ~SilentListener();

  // The processes that have connected so far; their connections stay open,
  // unanswered.
  std::vector<pid_t> Callers();

 private:
  int fd_;
  std::vector<int> accepted_;
  std::vector<pid_t> callers_;
};
