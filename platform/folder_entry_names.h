#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Names of the regular files and links in a folder, dot-names hidden, in
// the order the directory gives them. A link is not followed: what it names
// may be on a share that does not answer, and is examined when it is opened.
// Nothing when the folder cannot be read.
std::optional<std::vector<std::string>> ReadFileAndLinkNames(const std::string& folder);

}  // namespace platform
