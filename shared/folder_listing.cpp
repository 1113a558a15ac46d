#include "folder_listing.h"

#include <algorithm>

#include "text_order.h"

namespace folders {

std::optional<platform::FolderListing> ListFolder(const std::string& folder) {
  auto listing = platform::ReadFolderListing(folder);
  if (listing) std::sort(listing->subfolders.begin(), listing->subfolders.end(), text_order::PlanOrderLess());
  return listing;
}

std::optional<std::vector<std::string>> ListSubfolders(const std::string& folder) {
  auto listing = ListFolder(folder);
  if (!listing) return std::nullopt;
  return std::move(listing->subfolders);
}

}  // namespace folders
