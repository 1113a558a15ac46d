#pragma once

#include <chrono>
#include <functional>

namespace bench {

// Wall-clock seconds the body takes.
inline double SecondsOf(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
