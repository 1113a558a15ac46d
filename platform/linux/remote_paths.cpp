#include "platform/remote_paths.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFreeText {
  void operator()(char* text) const { g_free(text); }
};

std::optional<std::string> TakenText(char* text) {
  const std::unique_ptr<char, GFreeText> owned(text);
  if (!owned) return std::nullopt;
  return std::string(owned.get());
}

// GVfs hands every mounted location's path below its FUSE folder.
std::optional<std::string> GvfsPath(const std::string& uri) {
  const std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_uri(uri.c_str()));
  return TakenText(g_file_get_path(file.get()));
}

// The session bus only where one runs: GLib would start one of its own.
std::optional<std::string> SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
    return std::string(address);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return std::nullopt;
  const std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return std::nullopt;
  return "unix:path=" + socket;
}

// kio-fuse mounts a KIO location on request and names its local path; the
// bus starts it where it is installed.
std::optional<std::string> KioFusePath(const std::string& uri) {
  const auto address = SessionBusAddress();
  if (!address) return std::nullopt;
  const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  const std::unique_ptr<GDBusConnection, GObjectUnref> bus(
      g_dbus_connection_new_for_address_sync(address->c_str(), flags, nullptr, nullptr, nullptr));
  if (!bus) return std::nullopt;
  GVariant* reply = g_dbus_connection_call_sync(bus.get(), "org.kde.KIOFuse", "/org/kde/KIOFuse", "org.kde.KIOFuse.VFS",
                                                "mountUrl", g_variant_new("(s)", uri.c_str()), G_VARIANT_TYPE("(s)"),
                                                G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply == nullptr) return std::nullopt;
  const char* path = nullptr;
  g_variant_get(reply, "(&s)", &path);
  std::optional<std::string> found;
  if (path != nullptr && *path == '/') found = path;
  g_variant_unref(reply);
  return found;
}

}  // namespace

std::optional<std::string> LocalPathOfRemoteUri(const std::string& uri) {
  if (auto path = GvfsPath(uri)) return path;
  return KioFusePath(uri);
}

}  // namespace platform
