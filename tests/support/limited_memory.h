#pragma once

// Replaces operator new and delete for the test that includes this header
// (in one file only): between a Cap's construction and its end, memory
// asked for beyond `bytes` more than was in use at the start is refused
// with std::bad_alloc, on every thread, as a process's address-space limit
// refuses it; what is given back makes room again.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

namespace limited_memory {

inline std::atomic<long long> inUse{0};
inline std::atomic<long long> limit{std::numeric_limits<long long>::max()};
inline std::atomic<long long> peak{0};

// The most in use at once while it lived, above what was in use at its start.
class Watch {
 public:
  Watch() : start_(inUse.load()) { peak = start_; }
  std::size_t PeakAbove() const { return static_cast<std::size_t>(peak.load() - start_); }

 private:
  long long start_;
};

class Cap {
 public:
  explicit Cap(std::size_t bytes) { limit = inUse.load() + static_cast<long long>(bytes); }
  Cap(const Cap&) = delete;
  Cap& operator=(const Cap&) = delete;
  ~Cap() { limit = std::numeric_limits<long long>::max(); }
};

}  // namespace limited_memory

void* operator new(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  const auto bytes = static_cast<long long>(malloc_usable_size(memory));
  const long long now = limited_memory::inUse.fetch_add(bytes) + bytes;
  if (now > limited_memory::limit.load()) {
    limited_memory::inUse.fetch_sub(bytes);
    std::free(memory);
    throw std::bad_alloc();
  }
  long long seen = limited_memory::peak.load();
  while (now > seen && !limited_memory::peak.compare_exchange_weak(seen, now)) {
  }
  return memory;
}

void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* memory) noexcept {
  if (memory == nullptr) return;
  limited_memory::inUse.fetch_sub(static_cast<long long>(malloc_usable_size(memory)));
  std::free(memory);
}

void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { operator delete(memory); }
