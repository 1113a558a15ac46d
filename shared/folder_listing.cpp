#include "folder_listing.h"

#include <algorithm>

#include "file_system.h"
#include "text_order.h"

std::optional<std::vector<std::string>> ListSubfolders(const std::string& folder) {
  auto names = platform::ReadSubfolderNames(folder);
  if (names) std::sort(names->begin(), names->end(), text_order::PlanOrderLess());
  return names;
}
