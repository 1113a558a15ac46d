#pragma once

#include <optional>
#include <string>

namespace platform {

// Is another file system mounted anywhere below `folder` (the folder's own
// mount does not count)? A walk below a folder without one stays on the
// folder's file system, where an identity names one folder whatever path
// reaches it. Nothing when the mounts cannot be read.
std::optional<bool> MountsBelow(const std::string& folder);

}  // namespace platform
