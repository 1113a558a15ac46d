#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// How the benchmarks time their work.
namespace bench {

// Wall-clock seconds the body takes.
inline double SecondsOf(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench
