// Copy then Create on an SFTP server of the test's own (sshd on loopback),
// reached as GNOME Files reaches it: GVfs mounts it and its FUSE service
// gives it a local path, all under a session bus of the test's own. The
// script gets bare names in the home folder and the URIs in its list.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "shared/names/folder_list_text.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

using folder_list_text::Entry;
using namespace std::chrono_literals;
using Environment = std::map<std::string, std::optional<std::string>>;

constexpr char kSshd[] = "/usr/sbin/sshd";
constexpr char kGvfsd[] = "/usr/libexec/gvfsd";
constexpr char kGvfsdFuse[] = "/usr/libexec/gvfsd-fuse";
constexpr char kGvfsdSftp[] = "/usr/libexec/gvfsd-sftp";

int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(probe);
  return port;
}

bool Accepts(int port) {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool accepted = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return accepted;
}

template <typename Test>
bool AwaitTrue(Test test) {
  for (const auto until = std::chrono::steady_clock::now() + 15s; !test();) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool IsOtherFileSystem(const std::string& path, const std::string& parent) {
  struct stat inner {
  }, outer{};
  return ::stat(path.c_str(), &inner) == 0 && ::stat(parent.c_str(), &outer) == 0 && inner.st_dev != outer.st_dev;
}

class GvfsShareTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {kSshd, kGvfsd, kGvfsdFuse, kGvfsdSftp}) {
      if (::access(program, X_OK) != 0)
        GTEST_SKIP() << program << " is not installed (openssh-server, gvfs-backends, gvfs-fuse)";
    }
    if (::geteuid() != 0) GTEST_SKIP() << "sshd's privilege separation folder and FUSE need root";
    tree.MakeFolders({"run", "etc", "bin", "srv/remoteA/x/y", "srv/remoteB", "home/remoteA/local", "src/s/t"});
    ::chmod((tree / "run").c_str(), 0700);
    ASSERT_EQ(::mkdir("/run/sshd", 0755) == 0 || errno == EEXIST, true);
    for (const char* key : {"host_key", "user_key"}) {
      ASSERT_EQ(x_peer::Run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", tree / "etc" + "/" + key}).exit, 0);
    }
    port = FreePort();
    tree.MakeFile("etc/sshd_config", "Port " + std::to_string(port) + "\nListenAddress 127.0.0.1\nHostKey " +
                                         tree / "etc/host_key" + "\nAuthorizedKeysFile " + tree / "etc/user_key.pub" +
                                         "\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                         "StrictModes no\nUsePAM no\nPidFile none\nSubsystem sftp internal-sftp\n"
                                         "PermitRootLogin prohibit-password\n");
    sshd = std::make_unique<x_peer::Child>(std::vector<std::string>{kSshd, "-D", "-e", "-f", tree / "etc/sshd_config"});
    ASSERT_TRUE(AwaitTrue([&] { return Accepts(port); })) << "sshd did not start";

    // GVfs's sftp backend runs ssh from PATH: ours knows the server and the key.
    const auto hostKey = x_peer::Run({"cut", "-d", " ", "-f", "1,2", tree / "etc/host_key.pub"}).out;
    tree.MakeFile("etc/known_hosts", "[127.0.0.1]:" + std::to_string(port) + " " + hostKey);
    tree.MakeFile("etc/ssh_config", "IdentityFile " + tree / "etc/user_key" + "\nUserKnownHostsFile " +
                                        tree / "etc/known_hosts" + "\nStrictHostKeyChecking yes\nBatchMode yes\n");
    tree.MakeFile("bin/ssh", "#!/bin/sh\nexec /usr/bin/ssh -F '" + tree / "etc/ssh_config" + "' \"$@\"\n");
    ::chmod((tree / "bin/ssh").c_str(), 0755);

    bus =
        std::make_unique<x_peer::Child>(std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                                                 "--address=unix:path=" + tree / "run/bus"});
    ASSERT_TRUE(AwaitTrue([&] { return ::access((tree / "run/bus").c_str(), F_OK) == 0; })) << "no session bus";
    gvfsd = std::make_unique<x_peer::Child>(std::vector<std::string>{kGvfsd}, std::string(), Session());
    ASSERT_TRUE(AwaitTrue([&] { return IsOtherFileSystem(tree / "run/gvfs", tree / "run"); }))
        << "GVfs's FUSE service did not start";
    const auto mounted = x_peer::Run({"gio", "mount", Server()}, {}, Session());
    ASSERT_EQ(mounted.exit, 0) << mounted.err;
  }

  void TearDown() override {
    if (gvfsd) {
      x_peer::Run({"gio", "mount", "-u", Server()}, {}, Session());
      x_peer::Run({"fusermount3", "-u", tree / "run/gvfs"});
    }
    gvfsd.reset();
    bus.reset();
    sshd.reset();
  }

  // A desktop session of its own: its bus, its runtime folder, our ssh first.
  Environment Session() const {
    Environment environment = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + tree / "run/bus"},
                               {"XDG_RUNTIME_DIR", tree / "run"},
                               {"PATH", tree / "bin" + ":/usr/local/bin:/usr/bin:/bin"},
                               {"GIO_USE_VFS", std::nullopt},
                               {"GVFS_REMOTE_VOLUME_MONITOR_IGNORE", "1"}};
    for (const char* manager : {"NAUTILUS", "NEMO", "CAJA"}) {
      environment[std::string(manager) + "_SCRIPT_SELECTED_URIS"] = std::nullopt;
      environment[std::string(manager) + "_SCRIPT_CURRENT_URI"] = std::nullopt;
    }
    return environment;
  }

  std::string Server() const { return "sftp://root@127.0.0.1:" + std::to_string(port) + "/"; }
  std::string ServerUri(const std::string& relative) const { return Server() + (tree / relative).substr(1); }
  // Where GVfs's FUSE service shows the server's folder.
  std::string FusePath(const std::string& relative) const {
    return tree / "run/gvfs/sftp:host=127.0.0.1,port=" + std::to_string(port) + ",user=root" + tree / relative;
  }

  // The tool as GNOME Files starts a script on the server's folder `name`:
  // its bare name, started in the home folder, the URI in the list.
  x_peer::Outcome RunAsScript(const std::string& program, const std::string& name, const char* caption) const {
    Environment environment = Session();
    environment["NAUTILUS_SCRIPT_SELECTED_URIS"] = ServerUri("srv/" + name) + "\n";
    environment["NAUTILUS_SCRIPT_CURRENT_URI"] = ServerUri("srv");
    x_peer::Child tool({"sh", "-c", "cd \"$0\" && exec \"$@\"", tree / "home", x_peer::DistProgram(program), name}, {},
                       environment);
    if (caption != nullptr) EXPECT_TRUE(x_peer::CloseMessageBox(caption));
    return tool.Wait(60);
  }

  TempTree tree;
  int port = 0;
  std::unique_ptr<x_peer::Child> sshd, bus, gvfsd;
};

TEST_F(GvfsShareTest, CopyThenCreateWorkOnTheServerThroughGvfsFusePath) {
  // Remote to remote.
  const auto copied = RunAsScript("Copy", "remoteA", nullptr);
  ASSERT_EQ(copied.exit, 0) << copied.err;
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(FusePath("srv/remoteA")));
  const auto pasted = RunAsScript("Create", "remoteB", "Branchwick_Create");
  EXPECT_EQ(pasted.exit, 0) << pasted.err;
  EXPECT_EQ(tree.Folders("srv/remoteB"), (std::vector<std::string>{"/remoteA", "/remoteA/x", "/remoteA/x/y"}));

  // Local to remote: the home folder's remoteA of the same name is never taken.
  x_peer::SetClipboard(Entry(tree / "src/s"));
  const auto local = RunAsScript("Create", "remoteA", "Branchwick_Create");
  EXPECT_EQ(local.exit, 0) << local.err;
  EXPECT_EQ(tree.Folders("srv/remoteA"), (std::vector<std::string>{"/s", "/s/t", "/x", "/x/y"}));
  EXPECT_EQ(tree.Folders("home/remoteA"), std::vector<std::string>{"/local"});
}

}  // namespace
