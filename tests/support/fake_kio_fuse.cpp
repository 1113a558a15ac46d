#include "tests/support/fake_kio_fuse.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

struct FakeKioFuse::Service {
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  GDBusConnection* bus = nullptr;
  GDBusNodeInfo* node = nullptr;
  std::string remote;
  std::string local;
};

namespace {

constexpr char kInterface[] =
    "<node><interface name='org.kde.KIOFuse.VFS'><method name='mountUrl'>"
    "<arg type='s' name='remoteUrl' direction='in'/><arg type='s' name='localPath' direction='out'/>"
    "</method></interface></node>";

void MountUrl(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
              GDBusMethodInvocation* invocation, gpointer data) {
  const auto* service = static_cast<FakeKioFuse::Service*>(data);
  const char* url = nullptr;
  g_variant_get(parameters, "(&s)", &url);
  const std::string asked(url);
  if (!asked.starts_with(service->remote)) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.kde.KIOFuse.VFS.Error.CannotMount", "no such share");
    return;
  }
  const std::string path = service->local + asked.substr(service->remote.size());
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", path.c_str()));
}

const GDBusInterfaceVTable kVTable = {MountUrl, nullptr, nullptr, {}};

}  // namespace

FakeKioFuse::FakeKioFuse(const std::string& folder, std::string remote, std::string local)
    : remote_(std::move(remote)), local_(std::move(local)) {
  const std::string socket = folder + "/kio-fuse-bus";
  const std::string listen = "--address=unix:path=" + socket;
  const pid_t child = ::fork();
  if (child == 0) {
    // It goes with the test, even one that crashed, and holds none of its pipes.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
    ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", listen.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  daemon_ = child;
  struct stat info {};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::stat(socket.c_str(), &info) != 0 && std::chrono::steady_clock::now() < until) ::usleep(10000);
  const std::string address = "unix:path=" + socket;
  const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  service_ = new Service{
      g_main_context_new(), nullptr, nullptr, g_dbus_node_info_new_for_xml(kInterface, nullptr), remote_, local_};
  service_->loop = g_main_loop_new(service_->context, FALSE);
  // The connection dispatches in the loop's own context, on the loop's thread.
  g_main_context_push_thread_default(service_->context);
  service_->bus = g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
  if (service_->bus != nullptr) {
    g_dbus_connection_register_object(service_->bus, "/org/kde/KIOFuse", service_->node->interfaces[0], &kVTable,
                                      service_, nullptr, nullptr);
    GVariant* owned =
        g_dbus_connection_call_sync(service_->bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.kde.KIOFuse", 0u),
                                    G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (owned != nullptr) {
      g_variant_unref(owned);
      address_ = address;
    }
  }
  g_main_context_pop_thread_default(service_->context);
  loop_ = std::thread([service = service_] {
    g_main_context_push_thread_default(service->context);
    g_main_loop_run(service->loop);
    g_main_context_pop_thread_default(service->context);
  });
}

FakeKioFuse::~FakeKioFuse() {
  g_main_context_invoke(
      service_->context,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      service_->loop);
  loop_.join();
  if (service_->bus != nullptr) {
    g_dbus_connection_close_sync(service_->bus, nullptr, nullptr);
    g_object_unref(service_->bus);
  }
  g_dbus_node_info_unref(service_->node);
  g_main_loop_unref(service_->loop);
  g_main_context_unref(service_->context);
  delete service_;
  if (daemon_ > 0) {
    ::kill(daemon_, SIGTERM);
    ::waitpid(daemon_, nullptr, 0);
  }
}
