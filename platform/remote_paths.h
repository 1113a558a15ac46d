#pragma once

#include <optional>
#include <string>

namespace platform {

// The local path this machine offers for a location a file manager names by
// URI (smb://, sftp://, ...): GVfs's FUSE folder, found through GIO, else the
// one kio-fuse mounts it on. The tools speak no network protocol themselves:
// nothing when neither service reaches it.
std::optional<std::string> LocalPathOfRemoteUri(const std::string& uri);

}  // namespace platform
