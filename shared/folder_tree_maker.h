#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace folders {

// Makes folders given by paths relative to one base folder ("/a/b"). Each
// level is made relative to its parent, held open without following links,
// so nothing is ever made outside the base: a level swapped for a link is
// refused like any other entry. The parents of the last path stay held, so
// a run in parents-first order opens each folder once.
// The level names of a relative path; empty levels read as none.
std::vector<std::string> LevelNames(const std::string& relative);

// The folder reached from `from` through names[first, last), never through a link.
platform::HeldFolder HoldThrough(const platform::HeldFolder& from, const std::vector<std::string>& names,
                                 std::size_t first, std::size_t last);

class FolderTreeMaker {
 public:
  // The base as the user named it; a link there is followed once.
  explicit FolderTreeMaker(const std::string& base);

  // Makes the last level of `relative` (empty levels read as none);
  // kCreated or the creation code of the refusal, from the level that
  // refused. A full path beyond the system limit is too long.
  platform::CreationResult Make(const std::string& relative);

  // Removes the last level of `relative` when it is an empty folder.
  bool Remove(const std::string& relative);

  const platform::HeldFolder& Base() const { return base_; }

 private:
  struct Level {
    std::string name;
    platform::HeldFolder folder;
  };
  const platform::HeldFolder& HoldParents(const std::vector<std::string>& names);

  std::size_t baseLength_;
  platform::HeldFolder base_;
  std::vector<Level> held_;  // the parents of the last path, top down
};

}  // namespace folders
