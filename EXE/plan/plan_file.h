#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "EXE/plan/plan_list.h"
#include "shared/names/plan_file_text.h"

namespace plan_file {

// The file's text for the whole plan.
std::string PlanText(const PlanList& plan);

// The same, as long as it stays within `maxBytes`; nothing once it would
// pass them, before the rest is written out.
std::optional<std::string> PlanTextWithin(const PlanList& plan, std::size_t maxBytes);

}  // namespace plan_file
