#pragma once

#include <random>
#include <string>
#include <vector>

#include "EXE/plan/app_state.h"

// The plan's entries, in list order.
inline std::vector<std::string> Entries(const PlanList& list) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(list.TextAt(i));
  return entries;
}

// A plan of these entries, in the plan order.
inline PlanList PlanOf(const std::vector<std::string>& entries) {
  PlanList plan;
  plan.AddSortedBatch(entries);
  return plan;
}

// A plan filled in this order; tests that need it out of order get it so.
inline void FillPlan(AppState& state, const std::vector<std::string>& entries) {
  state.form.LstFolder.Clear();
  for (const std::string& entry : entries) state.form.LstFolder.AddSorted(entry);
}

// Paths of 1 to `maxDepth` names, each drawn from `names`.
inline std::vector<std::string> RandomPaths(std::mt19937& random, const std::vector<std::string>& names,
                                            std::size_t count, std::size_t maxDepth) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text;
    const std::size_t depth = 1 + random() % maxDepth;
    for (std::size_t d = 0; d < depth; ++d) text += "/" + names[random() % names.size()];
    texts.push_back(text);
  }
  return texts;
}

inline const std::string kCrLf = "\r\n";
