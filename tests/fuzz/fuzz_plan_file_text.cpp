// A plan file or the plan type on the clipboard: anything at all. The reader
// must end with one refusal or with entries in a usable plan, and that plan,
// written as a file, must read back as the same plan. Any bytes taken as one found name must plan no field
// and be made as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EXE/plan/plan_file.h"
#include "shared/names/name_fields.h"
#include "tests/fuzz/usable_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string found = name_fields::Literal(input);
  if (name_fields::HoldsField(found) || name_fields::AsMade(found) != input) std::abort();
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(input);
  if (read.problem != plan_file::Problem::None) {
    if (!read.entries.empty()) std::abort();
    return 0;
  }
  RequireUsablePlan(read.entries);
  PlanList plan;
  plan.AddSortedBatch(read.entries);
  const plan_file::ReadPlan again = plan_file::ReadPlanFileText(plan_file::PlanText(plan));
  if (again.problem != plan_file::Problem::None) std::abort();
  PlanList planAgain;
  planAgain.AddSortedBatch(again.entries);
  if (planAgain.Count() != plan.Count()) std::abort();
  for (std::size_t i = 0; i < plan.Count(); ++i) {
    if (planAgain.TextAt(i) != plan.TextAt(i)) std::abort();
  }
  return 0;
}
