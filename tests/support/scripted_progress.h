#pragma once

#include <cstddef>
#include <functional>
#include <limits>

#include "platform/work_progress.h"

// A work window stand-in: asks to stop once StopRequested has been answered
// `stopAfter` times, and runs `onReport` at each report.
class ScriptedProgress : public platform::WorkProgress {
 public:
  std::size_t stopAfter = std::numeric_limits<std::size_t>::max();
  std::function<void(std::size_t)> onReport;
  std::size_t stopQuestions = 0;

  void FoldersSoFar(std::size_t count) override {
    if (onReport) onReport(count);
  }
  bool StopRequested() override { return stopQuestions++ >= stopAfter; }
};
