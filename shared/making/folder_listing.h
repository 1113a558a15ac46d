#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace folders {

// The sub-folders of a folder in the plan order, dot-names hidden, links not
// followed; nothing when the folder cannot be read.
std::optional<std::vector<std::string>> ListSubfolders(const std::string& folder);

// The same, with the identity of the folder that was listed.
std::optional<platform::FolderListing> ListFolder(const std::string& folder);

// The same for a folder held open.
std::optional<platform::FolderListing> ListFolder(platform::HeldFolder& folder);

// The same for sub-folder `name` of a held folder; see HeldFolder::ListingBelow.
std::optional<platform::FolderListing> ListFolderBelow(const platform::HeldFolder& parent, const std::string& name,
                                                       std::optional<platform::HeldFolder>& opened);

}  // namespace folders
