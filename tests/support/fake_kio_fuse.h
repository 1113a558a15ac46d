#pragma once

#include <string>
#include <thread>

// A session bus of the test's own with a stand-in for kio-fuse on it: its
// mountUrl answers every URL below `remote` with the same path below `local`,
// as kio-fuse names the folder it mounted. Other URLs get kio-fuse's error.
class FakeKioFuse {
 public:
  FakeKioFuse(const std::string& folder, std::string remote, std::string local);
  FakeKioFuse(const FakeKioFuse&) = delete;
  FakeKioFuse& operator=(const FakeKioFuse&) = delete;
  ~FakeKioFuse();

  // What DBUS_SESSION_BUS_ADDRESS is set to for the bus; empty when it did not start.
  const std::string& Address() const { return address_; }

  struct Service;

 private:
  std::string remote_;
  std::string local_;
  std::string address_;
  int daemon_ = -1;
  Service* service_ = nullptr;
  std::thread loop_;
};
