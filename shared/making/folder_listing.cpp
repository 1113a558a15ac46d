#include "shared/making/folder_listing.h"

#include <algorithm>

#include "shared/names/text_order.h"

namespace folders {

namespace {

std::optional<platform::FolderListing> InPlanOrder(std::optional<platform::FolderListing> listing) {
  if (listing) std::sort(listing->subfolders.begin(), listing->subfolders.end(), text_order::PlanOrderLess());
  return listing;
}

}  // namespace

std::optional<platform::FolderListing> ListFolder(const std::string& folder) {
  return InPlanOrder(platform::ReadFolderListing(folder));
}

std::optional<platform::FolderListing> ListFolder(platform::HeldFolder& folder) {
  return InPlanOrder(folder.Listing());
}

std::optional<platform::FolderListing> ListFolderBelow(const platform::HeldFolder& parent, const std::string& name,
                                                       std::optional<platform::HeldFolder>& opened) {
  return InPlanOrder(parent.ListingBelow(name, opened));
}

std::optional<std::vector<std::string>> ListSubfolders(const std::string& folder) {
  auto listing = ListFolder(folder);
  if (!listing) return std::nullopt;
  return std::move(listing->subfolders);
}

}  // namespace folders
