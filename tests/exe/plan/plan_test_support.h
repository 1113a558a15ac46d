#pragma once

#include <string>
#include <vector>

#include "app_state.h"

// The plan's entries, in list order.
inline std::vector<std::string> Entries(const PlanList& list) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(list.TextAt(i));
  return entries;
}

// A plan filled in this order; tests that need it out of order get it so.
inline void FillPlan(AppState& state, const std::vector<std::string>& entries) {
  state.form.LstFolder.Clear();
  for (const std::string& entry : entries) state.form.LstFolder.AddSorted(entry);
}

inline const std::string kCrLf = "\r\n";
