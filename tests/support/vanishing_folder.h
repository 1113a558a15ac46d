#pragma once

#include <filesystem>
#include <string>

#include "platform/work_progress.h"

// Takes a folder away once the walk has got this far, as another program
// might while a big tree is being scanned.
class VanishingFolder : public platform::WorkProgress {
 public:
  explicit VanishingFolder(std::string folder) : folder_(std::move(folder)) {}
  void FoldersSoFar(std::size_t) override { std::filesystem::remove_all(folder_); }

 private:
  std::string folder_;
};
