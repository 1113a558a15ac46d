#include "EXE/plan/plan_file.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/path_syntax.h"

namespace plan_file {

std::string PlanText(const PlanList& plan) { return *PlanTextWithin(plan, std::numeric_limits<std::size_t>::max()); }

std::optional<std::string> PlanTextWithin(const PlanList& plan, std::size_t maxBytes) {
  // Room for the text as it mostly is, escapes aside, so that a big plan's
  // text is not copied over and over as it grows.
  std::size_t estimate = 0;
  for (std::size_t i = 0; i < plan.Count(); ++i) estimate += plan.TextAt(i).size() + 1;
  std::string text;
  text.reserve(std::min(estimate, maxBytes));
  for (std::size_t i = 0; i < plan.Count(); ++i) {
    std::string_view entry = plan.TextAt(i);
    while (!entry.empty()) {
      entry.remove_prefix(1);
      const std::size_t end = entry.find(platform::kSeparator);
      text += platform::kSeparator;
      AppendName(text, entry.substr(0, end));
      entry = end == std::string_view::npos ? std::string_view() : entry.substr(end);
    }
    text += '\n';
    if (text.size() > maxBytes) return std::nullopt;
  }
  return text;
}

}  // namespace plan_file
