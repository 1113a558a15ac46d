#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/work_progress.h"

// A work window stand-in: asks to stop once StopRequested has been answered
// `stopAfter` times, or once `stopWhen` says so, and runs `onReport` at each
// report. It keeps the totals and the folders being listed it was told.
class ScriptedProgress : public platform::WorkProgress {
 public:
  std::size_t stopAfter = std::numeric_limits<std::size_t>::max();
  std::function<bool()> stopWhen;
  std::function<void(std::size_t)> onReport;
  std::size_t stopQuestions = 0;
  std::vector<std::size_t> totals;
  std::vector<std::string> listings;

  void FoldersSoFar(std::size_t count) override {
    if (onReport) onReport(count);
  }
  void SetTotal(std::size_t total) override { totals.push_back(total); }
  void Listing(const std::string& folder) override { listings.push_back(folder); }
  bool StopRequested() override {
    if (stopWhen && stopWhen()) return true;
    return stopQuestions++ >= stopAfter;
  }
};
