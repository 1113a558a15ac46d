#pragma once

#include <string>
#include <string_view>
#include <vector>

// The plan order, made fast enough for plans of a million entries. It is
// exactly text_order::ComparePlanOrder; only the work differs.
namespace plan_order {

// Less in the plan order; decided on the bytes while both texts are ASCII.
struct Less {
  bool operator()(std::string_view a, std::string_view b) const;
};

// Sorts in the plan order, keeping equal texts in their order.
void StableSort(std::vector<std::string>& texts);

}  // namespace plan_order
