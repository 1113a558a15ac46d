#pragma once

#include <mutex>

// Clang's thread-safety attributes: which lock guards which state, and which
// functions run under it. clang++ -Wthread-safety checks them; other
// compilers see nothing. libstdc++'s std::mutex carries none, so the state we
// guard uses the mutex and lock below.
#if defined(__clang__)
#define BRANCHWICK_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define BRANCHWICK_THREAD_ATTRIBUTE(x)
#endif

#define CAPABILITY(x) BRANCHWICK_THREAD_ATTRIBUTE(capability(x))
#define SCOPED_CAPABILITY BRANCHWICK_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(x) BRANCHWICK_THREAD_ATTRIBUTE(guarded_by(x))
#define PT_GUARDED_BY(x) BRANCHWICK_THREAD_ATTRIBUTE(pt_guarded_by(x))
#define REQUIRES(...) BRANCHWICK_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) BRANCHWICK_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) BRANCHWICK_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define EXCLUDES(...) BRANCHWICK_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define ASSERT_CAPABILITY(x) BRANCHWICK_THREAD_ATTRIBUTE(assert_capability(x))
#define RETURN_CAPABILITY(x) BRANCHWICK_THREAD_ATTRIBUTE(lock_returned(x))
#define NO_THREAD_SAFETY_ANALYSIS BRANCHWICK_THREAD_ATTRIBUTE(no_thread_safety_analysis)

namespace thread_safety {

class CAPABILITY("mutex") Mutex {
 public:
  void Lock() ACQUIRE() { mutex_.lock(); }
  void Unlock() RELEASE() { mutex_.unlock(); }

 private:
  friend class MutexLock;
  std::mutex mutex_;
};

// Holds the mutex from construction to destruction, unless let go between;
// a std::condition_variable waits on Native(), which it gives back held.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  ~MutexLock() RELEASE() {}

  void Lock() ACQUIRE() { lock_.lock(); }
  void Unlock() RELEASE() { lock_.unlock(); }
  std::unique_lock<std::mutex>& Native() { return lock_; }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace thread_safety
