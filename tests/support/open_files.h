#pragma once

#include <sys/resource.h>

#include <functional>

// Runs `body` in a forked child that may hold `files` open files at most;
// its exit value, or -1 when it could not be started or did not exit.
int WithOpenFiles(rlim_t files, const std::function<int()>& body);
