// Text pasted or dropped into the plan: anything at all. The reader must end
// with one error or with entries in a usable plan (names the name rule
// accepted as written), and the plan it gives, written as text, must read
// back as the same plan.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_text.h"
#include "shared/names/spaces.h"
#include "tests/fuzz/usable_plan.h"

namespace {

std::vector<std::string> InPlanOrder(const std::vector<std::string>& entries) {
  PlanList plan;
  plan.AddSortedBatch(entries);
  std::vector<std::string> ordered;
  for (std::size_t i = 0; i < plan.Count(); ++i) ordered.push_back(plan.TextAt(i));
  return ordered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const plan_text::ReadResult read = plan_text::ReadPlanText(input);
  if (read.failed) {
    if (!read.entries.empty() || read.error.line == 0) std::abort();
    return 0;
  }
  RequireUsablePlan(read.entries);
  // Numbers kept before the names make names of their own: a usable plan as well.
  if (read.numbered) {
    const plan_text::ReadResult kept = plan_text::ReadPlanText(input, plan_text::Numbers::KeptAsPrefix);
    if (!kept.failed) RequireUsablePlan(kept.entries);
  }
  for (const plan_text::RefusedName& refused : read.refused) {
    // Escapes are read only in a name the rule accepted as written.
    if (!spaces::IsBlank(refused.name) && plan_file::ReadName(refused.name).has_value()) std::abort();
  }
  PlanList plan;
  plan.AddSortedBatch(read.entries);
  const plan_text::ReadResult again = plan_text::ReadPlanText(plan_text::WritePlanText(plan));
  if (again.failed || !again.refused.empty()) std::abort();
  if (InPlanOrder(again.entries) != InPlanOrder(read.entries)) std::abort();
  return 0;
}
