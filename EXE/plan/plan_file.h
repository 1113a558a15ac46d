#pragma once

#include <string>

#include "EXE/plan/plan_list.h"
#include "shared/plan_file_text.h"

namespace plan_file {

// The file's text for the whole plan.
std::string PlanText(const PlanList& plan);

}  // namespace plan_file
