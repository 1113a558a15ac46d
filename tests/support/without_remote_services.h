#pragma once

#include <cstdlib>
#include <string>

// No GVfs and no session bus for this process: a remote URL finds no local
// path, unless a test's own kio-fuse serves it. `runtime` is an empty folder
// that stands for the runtime folder, so no bus is found there either.
inline void WithoutRemoteServices(const std::string& runtime) {
  ::setenv("GIO_USE_VFS", "local", 1);
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}
