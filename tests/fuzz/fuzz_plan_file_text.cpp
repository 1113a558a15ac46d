// A plan file or the plan type on the clipboard: anything at all. The reader
// must end with one refusal or with entries in a usable plan (each once,
// every parent before its children, every name and path within the system's
// bounds as it will be made), and that plan, written as a file, must read
// back as the same plan. Any bytes taken as one found name must plan no field
// and be made as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "EXE/plan/plan_file.h"
#include "shared/name_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string found = name_fields::Literal(input);
  if (name_fields::HoldsField(found) || name_fields::AsMade(found) != input) std::abort();
  const plan_file::ReadPlan read = plan_file::ReadPlanText(input);
  if (read.problem != plan_file::Problem::None) {
    if (!read.entries.empty()) std::abort();
    return 0;
  }
  std::unordered_set<std::string> seen;
  for (const std::string& entry : read.entries) {
    const std::size_t cut = entry.rfind('/');
    if (cut == std::string::npos || !entry.starts_with('/')) std::abort();
    if (cut != 0 && !seen.contains(entry.substr(0, cut))) std::abort();
    const std::string made = name_fields::AsMade(entry);
    const std::string name = made.substr(made.rfind('/') + 1);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) std::abort();
    if (name.size() > plan_file::kMaxNameBytes || made.size() > 4095) std::abort();
    if (!seen.insert(entry).second) std::abort();
  }
  PlanList plan;
  plan.AddSortedBatch(read.entries);
  const plan_file::ReadPlan again = plan_file::ReadPlanText(plan_file::PlanText(plan));
  if (again.problem != plan_file::Problem::None) std::abort();
  PlanList planAgain;
  planAgain.AddSortedBatch(again.entries);
  if (planAgain.Count() != plan.Count()) std::abort();
  for (std::size_t i = 0; i < plan.Count(); ++i) {
    if (planAgain.TextAt(i) != plan.TextAt(i)) std::abort();
  }
  return 0;
}
