#pragma once

#include <string>
#include <string_view>
#include <vector>

// Sorting in the plan order, made fast enough for plans of a million
// entries. The order is exactly text_order::ComparePlanOrder; only the work differs.
namespace plan_order {

// Sorts in the plan order, keeping equal texts in their order.
void StableSort(std::vector<std::string>& texts);

}  // namespace plan_order
