#pragma once

#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/path_syntax.h"
#include "shared/names/name_fields.h"
#include "shared/names/plan_file_text.h"

// What every reader of plans must hand on: each entry once, every parent
// before its children, every name one a folder can have and every name and
// path within the system's bounds, as they will be made. Aborts otherwise.
inline void RequireUsablePlan(const std::vector<std::string>& entries) {
  std::unordered_set<std::string> seen;
  for (const std::string& entry : entries) {
    const std::size_t cut = entry.rfind('/');
    if (cut == std::string::npos || !entry.starts_with('/')) std::abort();
    if (cut != 0 && !seen.contains(entry.substr(0, cut))) std::abort();
    const std::string made = name_fields::AsMade(entry);
    const std::string name = made.substr(made.rfind('/') + 1);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) std::abort();
    if (name.size() > plan_file::kMaxNameBytes || made.size() > platform::kPathLimit) std::abort();
    if (!seen.insert(entry).second) std::abort();
  }
}
